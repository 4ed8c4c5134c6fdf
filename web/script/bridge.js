// The one way into the program: the module's exports as the page uses them, and the rule
// every entry into it keeps. While a handler runs, its message boxes included, the module
// takes no other call.
function createBridge() {
    let module = null;
    let busy = false;
    let calling = null; // the handler running: {name, args}
    let afterCall = () => {};
    let changed = () => {};

    // Runs task unless the program is busy or has not started; returns what task returns,
    // or otherwise.
    function unlessBusy(task, otherwise = undefined) {
        return busy || !module ? otherwise : task();
    }

    // Runs one of the program's handlers unless another is still running, then calls what
    // mirrors the state it leaves. Handlers that may open message boxes are awaited.
    async function call(name, args) {
        return unlessBusy(async () => {
            busy = true;
            calling = {name, args};
            try {
                return await module.ccall(name, 'number', args.map(() => 'number'), args,
                    {async: true});
            } finally {
                busy = false;
                calling = null;
                afterCall();
                changed();
            }
        });
    }

    // Creates the program with the page's callbacks and runs the page's start-up, which no
    // other call interrupts.
    async function create(callbacks, startUp) {
        module = await createKentrikh(callbacks);
        busy = true;
        await startUp();
        busy = false;
    }

    const text = (pointer) => module.UTF8ToString(pointer);

    // A call that may leave pixels for the next paint.
    function changing(call) {
        return (...args) => {
            const result = call(...args);
            changed();
            return result;
        };
    }

    // The page's own text of source in context in the chosen language, %1 to %9 filled with
    // the values; the source itself until the program has started.
    function tr(context, source, ...values) {
        const template = module
            ? module.ccall('kentrikh_text', 'string', ['string', 'string'], [context, source])
            : source;
        return template.replace(/%([1-9])/g, (placeholder, n) => values[n - 1] ?? placeholder);
    }

    return {
        unlessBusy,
        call,
        create,
        tr,
        busy: () => busy,
        // The command whose handler is running, by its number; -1 while none is.
        runningCommand: () => (calling?.name === 'kentrikh_click' ? calling.args[0] : -1),
        afterEachCall: (mirror) => {
            afterCall = mirror;
        },
        // What asks for a paint after whatever may have changed the pictures.
        afterEachChange: (paintDue) => {
            changed = paintDue;
        },
        // Every text in the language of the code from now on; false for a code the program
        // does not know.
        setLanguage: changing((code) =>
            module.ccall('kentrikh_setLanguage', 'number', ['string'], [code]) !== 0),
        start: changing((screenHeight, ratio) => module._kentrikh_start(screenHeight, ratio)),
        flush: () => module._kentrikh_flush(),
        advance: (now, budget) => module._kentrikh_advance(now, budget),
        timerRunning: () => module._kentrikh_timerRunning() !== 0,
        warmUp: (samples) => module._kentrikh_warmUp(samples) !== 0,
        setInsightOpen: changing((open) => module._kentrikh_setInsightOpen(open ? 1 : 0)),
        setGraphsOpen: changing((open) => module._kentrikh_setGraphsOpen(open ? 1 : 0)),
        closeGraph: changing(() => module._kentrikh_closeGraph()),
        controls: () => JSON.parse(text(module._kentrikh_controls())),
        mapSetting: (x, y) => JSON.parse(text(module._kentrikh_mapSetting(x, y))),
        linkSetting: (name, value) => JSON.parse(module.ccall('kentrikh_linkSetting', 'string',
            ['string', 'string'], [name, value])),
        barValue: (bar) => module._kentrikh_barValue(bar),
        boxChecked: (box) => module._kentrikh_boxChecked(box) !== 0,
        userOf(x, y) {
            const pointer = module._kentrikh_userOf(x, y) >> 3;
            return [module.HEAPF64[pointer], module.HEAPF64[pointer + 1]];
        },
        languageName: () => text(module._kentrikh_languageName()),
        // Every picture in the colour profile of the word from now on; false for a word the
        // program does not know.
        setColours: changing((word) =>
            module.ccall('kentrikh_setColours', 'number', ['string'], [word]) !== 0),
        coloursName: () => text(module._kentrikh_coloursName()),
        windowCaption: () => text(module._kentrikh_windowCaption()),
        graphCaption: () => text(module._kentrikh_graphCaption()),
        controlDescription: (kind, index) => module.ccall('kentrikh_controlDescription', 'string',
            ['string', 'number'], [kind, index]),
        mapCaption: () => text(module._kentrikh_mapCaption()),
        commandCaption: (command) => text(module._kentrikh_commandCaption(command)),
        boxCaption: (box) => text(module._kentrikh_boxCaption(box)),
        barName: (bar) => text(module._kentrikh_barName(bar)),
        barReading: (bar) => text(module._kentrikh_barReading(bar)),
        label: (number) => text(module._kentrikh_label(number)),
        stopText: () => text(module._kentrikh_stopText()),
        probeText: (x, y) => text(module._kentrikh_probeText(x, y)),
        csv: () => text(module._kentrikh_csv()),
        quantitiesCsv: () => text(module._kentrikh_quantitiesCsv()),
        benchNames: () => JSON.parse(text(module._kentrikh_benchNames())),
        benchState: () => JSON.parse(text(module._kentrikh_benchState())),
        benchLink: (graphsShown) => text(module._kentrikh_benchLink(graphsShown ? 1 : 0)),
        pictureDescription: () => text(module._kentrikh_pictureDescription()),
        soundOn: () => module._kentrikh_soundOn() !== 0,
        soundRate: () => module._kentrikh_soundRate(),
        // The sound's samples made since the last time, as a Float32Array; null for none.
        takeSound() {
            const count = module._kentrikh_soundWaiting();
            if (count === 0)
                return null;
            const start = module._kentrikh_soundData() >> 2;
            const samples = module.HEAPF32.slice(start, start + count);
            module._kentrikh_soundTaken();
            return samples;
        },
    };
}

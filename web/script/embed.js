// The page inside a course page: the host window drives it with messages and hears when a
// run starts and ends and when a sample is shown. Messages are plain data, { type, ... }:
// whatever names a setting is read by the one settings parser, as a link's words are, and
// nothing a message holds is run or put into the page. Only the window that embeds the page
// is heard and answered, at the origin of its message; events go to the origin of its last
// one, and none before it has sent one. The commands run one after the other, each once the
// one before has ended (START's message box closed): what a host sends meanwhile waits.
function createEmbed(bridge, controls, link, graphs) {
    const MaxText = 1000;
    const host = window.parent !== window ? window.parent : null;
    let hostOrigin = null;
    let started = false;
    const waiting = [];
    let queue = Promise.resolve();
    let shownSample = 0;

    // An origin that can be addressed: not the "null" of a page from disk or a sandbox.
    function send(message, origin) {
        if (origin !== null && origin !== 'null')
            host.postMessage(message, origin);
    }

    const tell = (message) => send(message, hostOrigin);

    function state() {
        return {
            bars: Object.fromEntries(controls.listed('bar').map(
                ([name, {word}]) => [word, controls.barValue(name)])),
            boxes: Object.fromEntries(controls.listed('box').map(
                ([, {word, index}]) => [word, controls.boxes[index].checked])),
            running: bridge.timerRunning(),
            sample: shownSample,
            link: link.settingLink(),
        };
    }

    // A name and value as a link carries them, a number as its digits. Longer texts than any
    // setting has are not read: the program copies what it reads onto its stack.
    function settingOf(name, value) {
        const text = (item) => (typeof item === 'number' ? String(item) : item);
        const readable = (item) => typeof item === 'string' && item.length <= MaxText;
        [name, value] = [text(name), text(value ?? '')];
        return readable(name) && readable(value) ? bridge.linkSetting(name, value) : null;
    }

    // The button of that word or design name.
    function commandNamed(name) {
        const found = controls.listed('command').find(
            ([design, {word}]) => name === word || name === design);
        return found ? found[1].index : -1;
    }

    // What a command does; returns the answer's fields, or an error's reason.
    const commands = {
        async set({name, value}) {
            const setting = settingOf(name, value);
            if (setting === null)
                return 'not-understood';
            return await link.applySetting(setting, graphs) ? {} : 'not-now';
        },
        async toggle({name}) {
            const setting = settingOf(name, '');
            if (setting === null || !('box' in setting))
                return 'not-understood';
            const box = setting.box;
            await bridge.call('kentrikh_setBox', [box, controls.boxes[box].checked ? 0 : 1]);
            return {};
        },
        async press({name}) {
            const command = commandNamed(name);
            if (command < 0)
                return 'not-understood';
            await bridge.call('kentrikh_click', [command]);
            return {};
        },
        sample: ({sample}) => commands.set({name: 'sample', value: sample}),
        state: async () => state(),
        quantities: async () => ({csv: bridge.quantitiesCsv()}),
    };

    // The reply to a message: its type's, or "error" with the reason; the message's id, a
    // number or a short text, comes back with it.
    async function answer(data) {
        const id = typeof data.id === 'number' || (typeof data.id === 'string'
            && data.id.length <= 100) ? {id: data.id} : {};
        if (!Object.hasOwn(commands, data.type))
            return {type: 'error', ...id, reason: 'unknown-type'};
        if (bridge.busy())
            return {type: 'error', ...id, request: data.type, reason: 'busy'};
        const result = await commands[data.type](data);
        if (typeof result === 'string')
            return {type: 'error', ...id, request: data.type, reason: result};
        const reply = data.type === 'state' || data.type === 'quantities' ? data.type : 'done';
        return {type: reply, ...id, request: data.type, ...result};
    }

    // A command that fails is answered as one, and the next still runs.
    function run(data, origin) {
        queue = queue.then(async () => {
            let reply;
            try {
                reply = await answer(data);
            } catch (error) {
                console.error(error);
                reply = {type: 'error', request: data.type, reason: 'failed'};
            }
            send(reply, origin);
        });
    }

    function received(event) {
        if (host === null || event.source !== host)
            return;
        hostOrigin = event.origin;
        const data = event.data;
        if (typeof data !== 'object' || data === null || typeof data.type !== 'string') {
            send({type: 'error', reason: 'not-a-message'}, event.origin);
            return;
        }
        if (started)
            run(data, event.origin);
        else
            waiting.push([data, event.origin]);
    }

    window.addEventListener('message', received);

    return {
        // Once the link's setting is applied: the messages that came meanwhile, in order.
        start() {
            started = true;
            for (const [data, origin] of waiting.splice(0))
                run(data, origin);
        },
        runChanged: (running) => tell({type: running ? 'run-started' : 'run-ended'}),
        timelineChanged(open, sample) {
            shownSample = open ? sample : 0;
            if (shownSample > 0)
                tell({type: 'sample-shown', sample});
        },
    };
}

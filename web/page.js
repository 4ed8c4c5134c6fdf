// Wires the page to the program: the user's events go to the module's handlers, and what the
// module reports (captions, box states, message boxes, the curvature panel, changed pixels)
// comes back to the page. Nothing here computes or draws the simulation.
'use strict';

(function () {
    const CaptionHeight = 22;

    const CommandCount = 5;
    const BoxCount = 3;
    const BarCount = 5;
    const LabelCount = 5;
    // The boxes and bars in the module's numbering.
    const BoxNames = ['KAMPYLOTHTA', 'eidiki', 'MERIKESDYN'];
    const BarNames = ['MAGNHTIO', 'STAKENTR', 'ARXIVX', 'VIMAXRO', 'klimaka'];
    // The label that shows each bar's value.
    const BarLabels = [2, 1, 3, 4, 5];
    // The focus order of the window's controls.
    const TabOrder = ['MAGNHTIO', 'STAKENTR', 'Command1', 'Command2', 'ARXIVX', 'Command3',
        'Command4', 'VIMAXRO', 'klimaka', 'KAMPYLOTHTA', 'eidiki', 'MERIKESDYN', 'Command5'];

    const byId = (id) => document.getElementById(id);
    const windowElement = byId('window');
    const client = byId('client');
    const picture = byId('picture');
    const graph = byId('graph');
    const graphPicture = byId('graph-picture');
    const tools = byId('tools');
    const dialog = byId('message');
    const insight = byId('insight');
    const insightOrbit = byId('insight-orbit');
    const insightMap = byId('insight-map');

    let module = null;
    // While a handler runs, its message boxes included, the module takes no other call.
    let busy = false;
    const commands = [];
    const boxes = [];
    const bars = [];
    const labels = [];
    const designs = [];
    const ordered = []; // the controls and the bars' labels in the designed focus order
    let touchMode = false;
    const hook = {messages: [], lastRunMs: null, screenHeight: 0};
    let runStartedAt = null;

    function canvasOf(which) {
        return [picture, graphPicture, insightOrbit, insightMap][which];
    }

    // The module's callbacks.
    function paint(which, rgba, width, height, cssWidth, cssHeight, x, y, changedWidth,
        changedHeight) {
        const canvas = canvasOf(which);
        if (canvas.width !== width || canvas.height !== height) {
            canvas.width = width;
            canvas.height = height;
        }
        canvas.style.width = cssWidth + 'px';
        canvas.style.height = cssHeight + 'px';
        const image = new ImageData(new Uint8ClampedArray(rgba.buffer, rgba.byteOffset,
            width * height * 4), width, height);
        canvas.getContext('2d').putImageData(image, 0, 0, x, y, changedWidth, changedHeight);
    }

    function showMessage(text) {
        hook.messages.push(text);
        byId('message-text').textContent = text;
        // Showing the box may scroll the page to it: the view goes back where it was.
        const [x, y] = [window.scrollX, window.scrollY];
        return new Promise((resolve) => {
            dialog.addEventListener('close', () => {
                window.scrollTo(x, y);
                resolve();
            }, {once: true});
            dialog.showModal();
        });
    }

    function labelChanged(number, caption) {
        labels[number - 1].textContent = caption;
    }

    // What a reader hears: at most one announcement a second, the latest one winning.
    let lastAnnounced = 0;
    let pendingAnnouncement = null;
    function announce(text) {
        const wait = lastAnnounced + 1000 - performance.now();
        if (pendingAnnouncement !== null)
            clearTimeout(pendingAnnouncement);
        pendingAnnouncement = setTimeout(() => {
            pendingAnnouncement = null;
            lastAnnounced = performance.now();
            byId('announcer').textContent = text;
        }, Math.max(0, wait));
    }

    function insightTexts(caption, readouts) {
        byId('insight-frame').textContent = caption;
        byId('insight-readouts').textContent = readouts;
    }

    function boxChanged(box, checked) {
        boxes[box].checked = checked;
    }

    // Every press places the panel anew at the top left corner, in front.
    function showGraph(side) {
        graph.style.left = '0px';
        graph.style.top = '0px';
        graph.style.width = side + 'px';
        graph.style.height = side + 'px';
        graph.querySelector('.client').style.height = Math.max(0, side - CaptionHeight) + 'px';
        graph.hidden = false;
        byId('save-graph').disabled = false;
        raise(graph);
    }

    let topZ = 1;
    function raise(element) {
        element.style.zIndex = String(++topZ);
    }

    // Runs one call into the module unless another is still running; then mirrors the
    // state it leaves. Calls that may open message boxes are awaited.
    async function call(name, args) {
        if (busy || !module)
            return undefined;
        busy = true;
        try {
            return await module.ccall(name, 'number', args.map(() => 'number'), args,
                {async: true});
        } finally {
            busy = false;
            mirror();
        }
    }

    // A bar speaks the number its label shows, not its position.
    function speakBarReadings() {
        bars.forEach((bar, i) => bar.setAttribute('aria-valuetext',
            text(module._kentrikh_barReading(i))));
    }

    function mirror() {
        for (let i = 0; i < BarCount; ++i)
            bars[i].value = String(module._kentrikh_barValue(i));
        speakBarReadings();
        for (let i = 0; i < BoxCount; ++i)
            boxes[i].checked = module._kentrikh_boxChecked(i) !== 0;
        watchRun();
    }

    // The wall time of a run: from the moment the timer starts (START's handler has returned,
    // its message box closed) to the display frame in which it stops.
    function watchRun() {
        const running = module._kentrikh_timerRunning() !== 0;
        if (running && runStartedAt === null) {
            runStartedAt = performance.now();
            announce(tr('page', 'The run started.'));
        } else if (!running && runStartedAt !== null) {
            hook.lastRunMs = performance.now() - runStartedAt;
            runStartedAt = null;
            announce(text(module._kentrikh_stopText()));
        }
    }

    // Each display frame steps the ticks that fell due and paints the pictures. Where the
    // ticks take long to step (a slow processor, or code the browser has not optimised yet),
    // they step TickBudgetMs at a time, in tasks of their own until none is waiting,
    // and no frame paints meanwhile. Painting costs more than stepping: while the timer runs,
    // a frame paints once the time since the last paint is PaintCostShare times what that
    // paint cost, from the copy of the pixels until the page could take input again. Where
    // painting is cheap, every frame paints; where it is not, fewer do, and a run still
    // lasts its 1000 intervals, each of its ticks stepped.
    const TickBudgetMs = 12;
    const PaintCostShare = 2;
    const moreTicks = new MessageChannel();
    let moreTicksPosted = false;
    moreTicks.port1.onmessage = () => {
        moreTicksPosted = false;
        advance();
    };
    const afterPaint = new MessageChannel();
    let paintStartedAt = -Infinity;
    let paintCost = 0;
    afterPaint.port1.onmessage = () => {
        paintCost = performance.now() - paintStartedAt;
        advance();
    };

    // Steps ticks that fell due; returns whether some are still waiting.
    function advance() {
        if (busy || hook.manualTicks)
            return false;
        const waiting = module._kentrikh_advance(performance.now(), TickBudgetMs) > 0;
        if (waiting && !moreTicksPosted) {
            moreTicksPosted = true;
            moreTicks.port2.postMessage(null);
        }
        return waiting;
    }

    function frame() {
        requestAnimationFrame(frame);
        if (busy || hook.manualTicks)
            return;
        followInsightView();
        const now = performance.now();
        const waiting = advance();
        const running = module._kentrikh_timerRunning() !== 0;
        if (!running || (!waiting && now - paintStartedAt >= PaintCostShare * paintCost)) {
            const started = performance.now();
            if (module._kentrikh_flush()) {
                paintStartedAt = started;
                afterPaint.port2.postMessage(null);
            }
        }
        watchRun();
    }

    function place(element, rect) {
        element.style.left = rect[0] + 'px';
        element.style.top = rect[1] + 'px';
        element.style.width = rect[2] + 'px';
        element.style.height = rect[3] + 'px';
    }

    function text(pointer) {
        return module.UTF8ToString(pointer);
    }

    // The page's own text of source in context in the chosen language, %1 to %9 filled with
    // the values; the source itself until the program has started.
    function tr(context, source, ...values) {
        const template = module
            ? module.ccall('kentrikh_text', 'string', ['string', 'string'], [context, source])
            : source;
        return template.replace(/%([1-9])/g, (placeholder, n) => values[n - 1] ?? placeholder);
    }

    // The page's texts around the window: [element id, text, the attribute it goes in or
    // none for the element's text]. The page's markup holds the same sources, shown before
    // the program has started.
    function pageTexts() {
        return [
            ['picture', tr('page', 'The particle\'s path, the reference circle and, as they are '
                + 'switched on, the forces and the circle of curvature'), 'aria-label'],
            ['graph-close', tr('page', 'Close'), 'aria-label'],
            ['graph-close', tr('page', 'Close'), 'title'],
            ['graph-picture', tr('page', 'The radius of curvature against time, beside what the '
                + 'closed form predicts'), 'aria-label'],
            ['tools', tr('page', 'Tools'), 'aria-label'],
            ['save-picture', tr('page', 'Save picture (PNG)')],
            ['save-run', tr('page', 'Save run (CSV)')],
            ['save-graph', tr('page', 'Save graph (PNG)')],
            ['save-graph', tr('page', 'Ctrl+S on the curvature panel'), 'title'],
            ['save-quantities', tr('page', 'Save quantities (CSV)')],
            ['insight-toggle', tr('page', 'Insight view')],
            ['copy-link', tr('page', 'Copy link')],
            ['keys-button', tr('page', 'Keys')],
            ['language-label', tr('page', 'Language')],
            ['language-default', tr('about', 'the program\'s own')],
            ['shortcuts', tr('page', 'Ctrl+S saves the picture (the graph while the curvature '
                + 'panel has the focus), Ctrl+Shift+S the run, Ctrl+I shows or hides the insight '
                + 'view.')],
            ['insight-title', tr('insight', 'Insight')],
            ['insight-orbit', tr('insight', 'the orbit in the Larmor frame'), 'aria-label'],
            ['insight-map-caption', text(module._kentrikh_mapCaption())],
            ['insight-map', tr('page', 'Regime map: choose the spring constant and the field'),
                'aria-label'],
            ['keys-caption', tr('page', 'Keys')],
            ['key-tab', tr('page', 'the next or the previous control')],
            ['key-arrows', tr('page', 'a scroll bar one step; on the regime map, the spring '
                + 'constant and the field')],
            ['key-page', tr('page', 'a scroll bar one page')],
            ['key-ends', tr('page', 'a scroll bar to its ends')],
            ['key-press', tr('page', 'press a button, check a box')],
            ['key-save', tr('page', 'save the picture (the graph while the curvature panel has '
                + 'the focus)')],
            ['key-save-run', tr('page', 'save the run')],
            ['key-insight', tr('page', 'show or hide the insight view')],
            ['key-keys', tr('page', 'this list')],
        ];
    }

    // A caption longer than its button, as some translations are, is set in a smaller font
    // rather than cut off.
    function fitCaption(button) {
        button.style.fontSize = '';
        let size = parseFloat(getComputedStyle(button).fontSize);
        while (button.scrollWidth > button.clientWidth && size > 7) {
            size -= 0.5;
            button.style.fontSize = size + 'px';
        }
    }

    // Every caption and text of the page in the chosen language: at start and whenever the
    // language changes, the run untouched.
    function captionsChanged() {
        const caption = text(module._kentrikh_windowCaption());
        byId('window-caption').textContent = caption;
        document.title = caption;
        byId('graph-caption').textContent = text(module._kentrikh_graphCaption());
        commands.forEach((button, i) => {
            button.textContent = text(module._kentrikh_commandCaption(i));
            fitCaption(button);
        });
        boxes.forEach((box, i) => {
            box.nextSibling.textContent = text(module._kentrikh_boxCaption(i));
        });
        bars.forEach((bar, i) => bar.setAttribute('aria-label', text(module._kentrikh_barName(i))));
        for (const [id, value, attribute] of pageTexts()) {
            if (attribute)
                byId(id).setAttribute(attribute, value);
            else
                byId(id).textContent = value;
        }
        // The designed captions mix Greek labels into an English page; a translation is
        // all in its language.
        const language = text(module._kentrikh_languageName());
        document.documentElement.lang = language === 'default' ? 'en' : language;
        for (const label of labels) {
            if (language === 'default')
                label.lang = 'el';
            else
                label.removeAttribute('lang');
        }
        byId('language').value = language;
    }

    function ints(pointer, count) {
        return Array.from(module.HEAP32.subarray(pointer >> 2, (pointer >> 2) + count));
    }

    // A key on a bar changes it as on the desktop: one step, one page, or to an end.
    function barKey(bar, event) {
        if (busy)
            return;
        const [min, max, small, large] = designs[bar];
        const value = Number(bars[bar].value);
        const next = {
            ArrowLeft: value - small, ArrowUp: value - small,
            ArrowRight: value + small, ArrowDown: value + small,
            PageUp: value - large, PageDown: value + large,
            Home: min, End: max,
        }[event.key];
        if (next === undefined)
            return;
        event.preventDefault();
        const clamped = Math.min(max, Math.max(min, next));
        if (clamped !== value) {
            bars[bar].value = String(clamped);
            call('kentrikh_setBar', [bar, clamped]);
        }
    }

    function buildControls() {
        const named = {};
        for (let i = 0; i < CommandCount; ++i) {
            const button = document.createElement('button');
            button.type = 'button';
            button.id = 'Command' + (i + 1);
            button.addEventListener('click', () => call('kentrikh_click', [i]));
            commands.push(button);
            named[button.id] = button;
        }
        for (let i = 0; i < BoxCount; ++i) {
            const label = document.createElement('label');
            const box = document.createElement('input');
            box.type = 'checkbox';
            box.id = BoxNames[i];
            box.addEventListener('change', () => call('kentrikh_setBox', [i, box.checked ? 1 : 0]));
            label.append(box, document.createTextNode(''));
            boxes.push(box);
            named[box.id] = label;
        }
        for (let i = 0; i < BarCount; ++i) {
            const bar = document.createElement('input');
            bar.type = 'range';
            bar.id = BarNames[i];
            designs.push(ints(module._kentrikh_barDesign(i), 5));
            const [min, max, , , value] = designs[i];
            bar.min = String(min);
            bar.max = String(max);
            bar.step = '1';
            bar.value = String(value);
            // A drag changes the value when it ends; a click on the track at once.
            bar.addEventListener('change', () => call('kentrikh_setBar', [i, Number(bar.value)]));
            bar.addEventListener('keydown', (event) => barKey(i, event));
            bars.push(bar);
            named[bar.id] = bar;
        }
        for (let i = 0; i < LabelCount; ++i) {
            const label = document.createElement('div');
            label.className = 'label';
            label.id = 'Label' + (i + 1);
            labels.push(label);
        }
        // The focus goes through the controls in the designed order, which is their order
        // in the page; each bar's label stands before it.
        for (const name of TabOrder) {
            const bar = BarNames.indexOf(name);
            if (bar >= 0)
                ordered.push(labels[BarLabels[bar] - 1]);
            ordered.push(named[name]);
        }
    }

    // The layout for the page's size (pageScreen, in the page itself, has decided it once
    // already before the first paint).
    const screenFor = pageScreen;

    function applyMode(touch) {
        document.body.classList.toggle('touch', touch);
        document.documentElement.style.setProperty('--side', hook.screenHeight + 'px');
        (touch ? byId('panel') : client).append(...ordered);
        for (const element of ordered)
            element.style.cssText = '';
    }

    function layOut() {
        const numbers = ints(module._kentrikh_layout(), 2 + 4 * (CommandCount + BoxCount
            + BarCount + LabelCount));
        const [width, height] = numbers;
        const rect = (index) => numbers.slice(2 + 4 * index, 6 + 4 * index);
        client.style.width = width + 'px';
        client.style.height = height + 'px';
        windowElement.style.width = width + 'px';
        for (let i = 1; i <= LabelCount; ++i)
            labelChanged(i, text(module._kentrikh_label(i)));
        speakBarReadings();
        if (touchMode) {
            tools.style.left = '';
            return;
        }
        commands.forEach((element, i) => {
            place(element, rect(i));
            fitCaption(element);
        });
        boxes.forEach((element, i) => place(element.parentElement, rect(CommandCount + i)));
        bars.forEach((element, i) => place(element, rect(CommandCount + BoxCount + i)));
        labels.forEach((element, i) => place(element,
            rect(CommandCount + BoxCount + BarCount + i)));
        tools.style.left = (width + 8) + 'px';
    }

    // A resized page or a turned phone: laid out again, the run going on.
    let relayout = null;
    function watchSize() {
        window.addEventListener('resize', () => {
            clearTimeout(relayout);
            relayout = setTimeout(async function again() {
                const screen = screenFor();
                if (screen.height === hook.screenHeight && screen.touch === touchMode)
                    return;
                if (busy) {
                    relayout = setTimeout(again, 200);
                    return;
                }
                hook.screenHeight = screen.height;
                touchMode = screen.touch;
                applyMode(touchMode);
                await call('kentrikh_reframe', [screen.height]);
                layOut();
            }, 150);
        });
    }

    // The settings a link can carry, by the command line's names: the bars by their control
    // names and plain names, the boxes as flags.
    const LinkBars = {STAKENTR: 'STAKENTR', spring: 'STAKENTR', MAGNHTIO: 'MAGNHTIO',
        field: 'MAGNHTIO', ARXIVX: 'ARXIVX', vx: 'ARXIVX', VIMAXRO: 'VIMAXRO', timestep: 'VIMAXRO',
        klimaka: 'klimaka', scale: 'klimaka'};
    const LinkBoxes = {forces: 'MERIKESDYN', foucault: 'eidiki', curvature: 'KAMPYLOTHTA'};

    const barValue = (name) => Number(bars[BarNames.indexOf(name)].value);

    // "kentrikh-K-500-B5-vx0" and the ending: what the file holds.
    function fileName(ending) {
        return `kentrikh-K${10 * barValue('STAKENTR')}-B${barValue('MAGNHTIO')}-vx${
            barValue('ARXIVX')}${ending}`;
    }

    // The page's address with the setting of the bars and boxes as they stand.
    function settingLink() {
        const query = ['spring', 'field', 'vx', 'timestep', 'scale'].map(
            (name) => `${name}=${barValue(LinkBars[name])}`);
        for (const [flag, box] of Object.entries(LinkBoxes)) {
            if (boxes[BoxNames.indexOf(box)].checked)
                query.push(flag);
        }
        const language = text(module._kentrikh_languageName());
        if (language !== 'default')
            query.push('lang=' + language);
        return location.href.split(/[?#]/)[0] + '?' + query.join('&');
    }

    // The link's setting, applied through the handlers in the order given, as the command
    // line's --set and --toggle are; what cannot be applied is named in one notice.
    async function applyLink() {
        const ignored = [];
        for (const [name, value] of new URLSearchParams(location.search)) {
            const shown = value === '' ? name : `${name}=${value}`;
            if (Object.hasOwn(LinkBars, name)) {
                const bar = BarNames.indexOf(LinkBars[name]);
                const [min, max] = designs[bar];
                if (/^[-+]?\d{1,5}$/.test(value) && Number(value) >= min && Number(value) <= max)
                    await call('kentrikh_setBar', [bar, Number(value)]);
                else
                    ignored.push(shown);
            } else if (name === 'lang' && value === linkLanguage) {
                continue;
            } else if (Object.hasOwn(LinkBoxes, name) && ['', '1', '0'].includes(value)) {
                const box = BoxNames.indexOf(LinkBoxes[name]);
                const on = value !== '0';
                if (boxes[box].checked !== on)
                    await call('kentrikh_setBox', [box, on ? 1 : 0]);
            } else {
                ignored.push(shown);
            }
        }
        if (ignored.length > 0)
            showNotice(tr('page', 'Left out of the link, not understood: %1', ignored.join(', ')));
    }

    // Every text in the language of the code from now on; false for a code the program does
    // not know.
    function setLanguage(code) {
        return module.ccall('kentrikh_setLanguage', 'number', ['string'], [code]) !== 0;
    }

    // The first lang= of the link that names a language, applied before the window is built.
    let linkLanguage = null;
    function applyLinkLanguage() {
        linkLanguage = new URLSearchParams(location.search).getAll('lang').find(setLanguage)
            ?? null;
    }

    function chooseLanguage(code) {
        if (busy || !setLanguage(code))
            byId('language').value = text(module._kentrikh_languageName());
    }

    function showNotice(text) {
        const notice = byId('notice');
        notice.textContent = text;
        notice.hidden = false;
    }

    async function copyLink() {
        const link = settingLink();
        try {
            await navigator.clipboard.writeText(link);
            showNotice(tr('page', 'Link copied: %1', link));
        } catch {
            showNotice(tr('page', 'Copy this link: %1', link));
        }
    }

    function download(blob, name) {
        const link = document.createElement('a');
        link.href = URL.createObjectURL(blob);
        link.download = name;
        link.click();
        setTimeout(() => URL.revokeObjectURL(link.href), 10000);
    }

    function savePicture(canvas, name) {
        canvas.toBlob((blob) => download(blob, name), 'image/png');
    }

    function saveRun() {
        if (busy)
            return;
        download(new Blob([text(module._kentrikh_csv())], {type: 'text/csv'}), fileName('.csv'));
    }

    function saveQuantities() {
        if (busy)
            return;
        download(new Blob([text(module._kentrikh_quantitiesCsv())], {type: 'text/csv'}),
            fileName('-quantities.csv'));
    }

    function saveGraph() {
        if (!graph.hidden)
            savePicture(graphPicture, fileName('-graph.png'));
    }

    function setInsightOpen(open) {
        if (busy || open === !insight.hidden)
            return;
        insightDrawn = open;
        module._kentrikh_setInsightOpen(open ? 1 : 0);
        module._kentrikh_flush();
        showInsight(open);
    }

    // On a phone the insight view lies below the window, out of sight while the picture is
    // watched: there it is drawn only while some of it is on the screen, and drawn again from
    // the record when it comes into view, so that a run draws one picture a sample, not two.
    let insightInView = true;
    let insightDrawn = true;
    function followInsightView() {
        const wanted = !insight.hidden && (insightInView || !touchMode);
        if (wanted === insightDrawn)
            return;
        insightDrawn = wanted;
        module._kentrikh_setInsightOpen(wanted ? 1 : 0);
    }

    function showInsight(open) {
        insight.hidden = !open;
        byId('insight-toggle').setAttribute('aria-pressed', String(open));
    }

    // As a person moving the two scroll bars: each runs its handler if its value changes.
    async function chooseSetting(stakentr, magnhtio) {
        const [stakentrBar, magnhtioBar] = [BarNames.indexOf('STAKENTR'),
            BarNames.indexOf('MAGNHTIO')];
        const clamp = (bar, value) => Math.min(designs[bar][1], Math.max(designs[bar][0], value));
        for (const [bar, value] of [[stakentrBar, stakentr], [magnhtioBar, magnhtio]]) {
            const next = clamp(bar, value);
            if (next !== Number(bars[bar].value))
                await call('kentrikh_setBar', [bar, next]);
        }
    }

    function wireInsight() {
        new IntersectionObserver((entries) => {
            insightInView = entries[entries.length - 1].isIntersecting;
        }).observe(insight);
        insightMap.addEventListener('pointerdown', (event) => {
            if (busy)
                return;
            // The map may be drawn smaller than its pixels on a narrow screen.
            const box = insightMap.getBoundingClientRect();
            const scale = parseFloat(insightMap.style.width) / box.width;
            const [stakentr, magnhtio] = ints(module._kentrikh_mapSetting(
                (event.clientX - box.left) * scale, (event.clientY - box.top) * scale), 2);
            chooseSetting(stakentr, magnhtio);
        });
        insightMap.addEventListener('keydown', (event) => {
            const step = {ArrowLeft: [-1, 0], ArrowRight: [1, 0], ArrowUp: [0, 1],
                ArrowDown: [0, -1]}[event.key];
            if (!step || busy)
                return;
            event.preventDefault();
            chooseSetting(Number(bars[BarNames.indexOf('STAKENTR')].value) + step[0],
                Number(bars[BarNames.indexOf('MAGNHTIO')].value) + step[1]);
        });
        byId('insight-toggle').addEventListener('click', () => setInsightOpen(insight.hidden));
        document.addEventListener('keydown', (event) => {
            if ((event.ctrlKey || event.metaKey) && event.key.toLowerCase() === 'i') {
                event.preventDefault();
                setInsightOpen(insight.hidden);
            }
        });
    }

    function wireWindows() {
        picture.addEventListener('pointerdown', async (event) => {
            const box = picture.getBoundingClientRect();
            const [x, y] = [event.clientX - box.left, event.clientY - box.top];
            await call('kentrikh_pressAt', [x, y]);
            const probed = text(module._kentrikh_probeText(x, y));
            if (probed)
                announce(probed);
        });
        for (const element of [windowElement, graph])
            element.addEventListener('pointerdown', () => raise(element), true);
        byId('graph-close').addEventListener('click', () => {
            if (busy)
                return;
            graph.hidden = true;
            byId('save-graph').disabled = true;
            module._kentrikh_closeGraph();
        });
        dragByCaption(graph);
        byId('save-picture').addEventListener('click',
            () => savePicture(picture, fileName('.png')));
        byId('save-run').addEventListener('click', saveRun);
        byId('save-graph').addEventListener('click', saveGraph);
        byId('save-quantities').addEventListener('click', saveQuantities);
        byId('copy-link').addEventListener('click', copyLink);
        byId('keys-button').addEventListener('click', () => byId('keys').showModal());
        byId('language').addEventListener('change', (event) => chooseLanguage(event.target.value));
        document.addEventListener('keydown', (event) => {
            if (event.key === '?' && !dialog.open && !byId('keys').open) {
                event.preventDefault();
                byId('keys').showModal();
                return;
            }
            if (!(event.ctrlKey || event.metaKey) || event.key.toLowerCase() !== 's')
                return;
            event.preventDefault();
            if (event.shiftKey)
                saveRun();
            else if (graph.contains(document.activeElement) && !graph.hidden)
                saveGraph();
            else
                savePicture(picture, fileName('.png'));
        });
    }

    // The curvature panel covers part of the picture: its caption moves it.
    function dragByCaption(element) {
        const caption = element.querySelector('.caption');
        caption.addEventListener('pointerdown', (event) => {
            if (event.target.closest('button'))
                return;
            const startX = event.clientX - element.offsetLeft;
            const startY = event.clientY - element.offsetTop;
            caption.setPointerCapture(event.pointerId);
            const move = (e) => {
                element.style.left = (e.clientX - startX) + 'px';
                element.style.top = Math.max(0, e.clientY - startY) + 'px';
            };
            caption.addEventListener('pointermove', move);
            caption.addEventListener('pointerup', () => {
                caption.removeEventListener('pointermove', move);
            }, {once: true});
        });
    }

    // For tests: timer periods and runs without waiting for them, as the desktop's
    // --tick and --run (manualTicks keeps the display frames from ticking meanwhile), and
    // the picture's user coordinates.
    Object.assign(hook, {
        manualTicks: false,
        tick: (periods) => call('kentrikh_tick', [periods]),
        run: () => call('kentrikh_tick', [1001]),
        timerRunning: () => module._kentrikh_timerRunning() !== 0,
        userOf(x, y) {
            const pointer = module._kentrikh_userOf(x, y) >> 3;
            return [module.HEAPF64[pointer], module.HEAPF64[pointer + 1]];
        },
        csv: () => text(module._kentrikh_csv()),
        quantitiesCsv: () => text(module._kentrikh_quantitiesCsv()),
        fileName,
        settingLink: () => settingLink(),
        busy: () => busy,
    });
    window.kentrikh = hook;

    // The start-up in steps of a task each, none holding the page for long, the page drawn
    // between them; meanwhile the controls take no input. Whatever shows is where it stays:
    // the controls placed as they appear, the insight view shown with its pictures.
    const nextTask = () => new Promise((resolve) => setTimeout(resolve, 0));
    hook.ready = createKentrikh({showMessage, labelChanged, boxChanged, showGraph, paint,
        insightTexts, captionsChanged: () => captionsChanged()})
        .then(async (instance) => {
            module = instance;
            busy = true;
            // The controls, not yet in the page, show the labels' first texts.
            buildControls();
            applyLinkLanguage();
            captionsChanged();
            await nextTask();
            // The page unchanged so far: its layout is current and cheap to read.
            const screen = screenFor();
            hook.screenHeight = screen.height;
            touchMode = screen.touch;
            module._kentrikh_start(screen.height, window.devicePixelRatio || 1);
            watchSize();
            await nextTask();
            applyMode(touchMode);
            layOut();
            wireWindows();
            wireInsight();
            // Hidden, not removed: it says why if the start-up fails after this.
            byId('loading').hidden = true;
            await nextTask();
            module._kentrikh_flush();
            await nextTask();
            module._kentrikh_setInsightOpen(1);
            await nextTask();
            module._kentrikh_flush();
            showInsight(true);
            await nextTask();
            busy = false;
            bars[0].focus();
            await applyLink();
            tools.hidden = false;
        })
        .then(() => {
            hook.linkApplied = true;
            requestAnimationFrame(frame);
        })
        .catch((error) => {
            byId('loading').textContent = tr('page', 'The program could not start: %1', error);
            byId('loading').hidden = false;
            throw error;
        });
})();

// The lab bench beside the window: the graphs of the run and the quantities they show, the
// integrator drawn beside the exact motion, the runs kept beside the next ones, the timeline
// that walks a recorded run sample by sample (its slider and the keys on the picture), and the
// animation's speed.
function createGraphs(bridge, layout, tools, announce) {
    const {tr} = bridge;
    const graphs = byId('graphs');
    const picture = byId('picture');
    const timeline = byId('timeline');
    const strips = [0, 1, 2].map((i) => byId(`strip-${i}`));
    const [across, up] = [byId('phase-across'), byId('phase-up')];
    const speed = byId('speed');
    const integratorLabel = document.createElement('label');
    const integrator = document.createElement('select');
    integrator.id = 'integrator';
    integratorLabel.htmlFor = integrator.id;
    graphs.querySelector('.choices').append(integratorLabel, integrator);
    const keep = document.createElement('button');
    keep.id = 'keep-run';
    keep.disabled = true;
    const clearKept = document.createElement('button');
    clearKept.id = 'clear-kept';
    clearKept.disabled = true;
    byId('save-graphs').before(keep, clearKept);
    // The keys of the timeline, as the core numbers its moves.
    const Moves = {ArrowLeft: 0, ArrowRight: 1, PageUp: 2, PageDown: 3, Home: 4, End: 5};
    // As the insight view: on a phone, drawn only while some of it is on the screen.
    let inView = true;
    let drawn = false;

    function fill(select, names, withNone) {
        const chosen = select.value;
        select.replaceChildren(...(withNone ? [tr('page', 'none')] : []).concat(names).map(
            (name, i) => new Option(name, String(withNone ? i - 1 : i))));
        if (chosen !== '')
            select.value = chosen;
    }

    // The choices' names in the current language, as chosen.
    function captionsChanged() {
        const {speeds, quantities, integrators} = bridge.benchNames();
        strips.forEach((select, i) => {
            fill(select, quantities, i > 0);
            byId(`strip-label-${i}`).textContent = tr('page', 'Strip %1', i + 1);
        });
        fill(across, quantities, false);
        fill(up, quantities, false);
        fill(speed, speeds, false);
        fill(integrator, integrators, false);
        integratorLabel.textContent = tr('page', 'Integrator');
        keep.textContent = tr('page', 'Keep this run');
        clearKept.textContent = tr('page', 'Clear kept runs');
    }

    // The selects as the core holds the choice.
    function mirror() {
        const state = bridge.benchState();
        strips.forEach((select, i) => {
            select.value = String(state.strips[i] ?? -1);
        });
        across.value = String(state.across);
        up.value = String(state.up);
        speed.value = String(state.speed);
        integrator.value = String(state.integrator);
        clearKept.disabled = state.kept === 0;
    }

    async function keepOrClear(name) {
        await bridge.call(name, []);
        mirror();
    }

    async function choose() {
        const numbers = [...strips, across, up].map((select) => Number(select.value));
        await bridge.call('kentrikh_chooseGraphs', numbers);
        mirror();
    }

    function show(open) {
        graphs.hidden = !open;
        byId('graphs-toggle').setAttribute('aria-pressed', String(open));
    }

    function setOpen(open) {
        if (open === !graphs.hidden)
            return;
        bridge.unlessBusy(() => {
            drawn = open;
            bridge.setGraphsOpen(open);
            show(open);
        });
    }

    // Before each frame's ticks: drawn or not as they are to be seen.
    function follow() {
        const wanted = !graphs.hidden && (inView || !layout.touch());
        if (wanted === drawn)
            return;
        drawn = wanted;
        bridge.setGraphsOpen(wanted);
    }

    const writeTexts = pacedTexts(['graphs-legend', 'graphs-description'], bridge.timerRunning);
    function texts(legend, description) {
        writeTexts(legend.trimEnd(), description);
    }

    function timelineChanged(open, sample, caption) {
        timeline.disabled = !open;
        keep.disabled = !open;
        timeline.value = String(sample || timeline.max);
        const text = caption || (open ? tr('page', 'The whole run; move the timeline to a sample.')
            : tr('page', 'The timeline opens when a run has ended.'));
        byId('timeline-caption').textContent = text;
        timeline.setAttribute('aria-valuetext', text);
    }

    // A move of the timeline is said as a probe's description is, and painted by the next
    // display frame.
    async function moved(shown) {
        if (await shown)
            announce(bridge.pictureDescription());
    }

    function timelineKey(event) {
        if (event.ctrlKey || event.metaKey || event.altKey || !(event.key in Moves))
            return;
        // Until a run has ended there is nothing to walk: a key says so rather than nothing.
        if (timeline.disabled) {
            announce(byId('timeline-caption').textContent);
            return;
        }
        event.preventDefault();
        moved(bridge.call('kentrikh_moveTimeline', [Moves[event.key]]));
    }

    function wire() {
        new IntersectionObserver((entries) => {
            inView = entries[entries.length - 1].isIntersecting;
        }).observe(graphs);
        for (const select of [...strips, across, up])
            select.addEventListener('change', choose);
        speed.addEventListener('change', () => bridge.call('kentrikh_setSpeed',
            [Number(speed.value)]));
        integrator.addEventListener('change', () => bridge.call('kentrikh_setIntegrator',
            [Number(integrator.value)]));
        keep.addEventListener('click', () => keepOrClear('kentrikh_keepRun'));
        clearKept.addEventListener('click', () => keepOrClear('kentrikh_clearKeptRuns'));
        picture.addEventListener('keydown', timelineKey);
        timeline.addEventListener('keydown', timelineKey);
        timeline.addEventListener('input',
            () => moved(bridge.call('kentrikh_showSample', [Number(timeline.value)])));
        byId('save-graphs').addEventListener('click',
            () => tools.savePicture(byId('graphs-picture'), tools.fileName('-graphs.png')));
        byId('graphs-toggle').addEventListener('click', () => setOpen(graphs.hidden));
        document.addEventListener('keydown', (event) => {
            if ((event.ctrlKey || event.metaKey) && event.key.toLowerCase() === 'g') {
                event.preventDefault();
                setOpen(graphs.hidden);
            }
        });
    }

    return {captionsChanged, mirror, show, setOpen, follow, texts, timelineChanged, wire};
}

// The orbit as sound (the box Sound in the tools): the samples the program makes while a run
// goes, queued on the page's audio one after another. Browsers give a page sound only after a
// gesture of the person's: the audio starts with the click that turns the box on, or, where
// a link turned it on, with the first click or key on the page.
function createSound(bridge, showNotice) {
    const {tr} = bridge;
    const box = byId('sound');
    // How far the queue may reach past what plays now: ticks made up in a burst (a link's
    // run, a stalled page) beyond it are dropped, not heard late.
    const AheadSeconds = 0.25;
    // A start this far off lets the first samples reach the output in one piece.
    const LeadSeconds = 0.02;
    let context = null;
    let queuedUntil = 0;
    let queuedSeconds = 0;

    function startAudio() {
        if (context || !box.checked)
            return;
        const Context = window.AudioContext ?? window.webkitAudioContext;
        if (!Context) {
            showNotice(tr('page', 'This browser plays no sound: the sound is off.'));
            return;
        }
        context = new Context();
    }

    // The samples made since the last call, after those queued before.
    function play() {
        const samples = bridge.unlessBusy(() => bridge.takeSound(), null);
        if (!samples || !context)
            return;
        if (context.state === 'suspended')
            context.resume();
        const start = Math.max(queuedUntil, context.currentTime + LeadSeconds);
        if (start > context.currentTime + AheadSeconds)
            return;
        const buffer = context.createBuffer(1, samples.length, bridge.soundRate());
        buffer.copyToChannel(samples, 0);
        const source = context.createBufferSource();
        source.buffer = buffer;
        source.connect(context.destination);
        source.start(start);
        queuedUntil = start + buffer.duration;
        queuedSeconds += buffer.duration;
    }

    async function choose(on) {
        startAudio();
        await bridge.call('kentrikh_setSound', [on ? 1 : 0]);
    }

    function wire() {
        box.addEventListener('change', () => choose(box.checked));
        for (const type of ['pointerdown', 'keydown'])
            document.addEventListener(type, startAudio, {capture: true});
    }

    return {
        play,
        wire,
        // The box as the program holds the choice.
        mirror: () => {
            box.checked = bridge.soundOn();
        },
        // For tests: whether the page has its audio, and how much sound it has queued so far.
        audioStarted: () => context !== null,
        queuedSeconds: () => queuedSeconds,
    };
}

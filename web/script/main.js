// Wires the page to the program: the user's events go to the module's handlers, and what the
// module reports (captions, box states, message boxes, the curvature panel, changed pixels)
// comes back to the page. Nothing here computes or draws the simulation.
const embedded = document.body.classList.contains('embed');
const bridge = createBridge();
const {tr} = bridge;
const announcer = createAnnouncer(byId('announcer'));
const {announce} = announcer;
const controls = createControls(bridge);
const layout = createLayout(bridge, controls);
const captionsChanged = createTexts(bridge, controls, layout);
const windows = createWindows(bridge, controls, announcer);
const link = createLink(bridge, controls, windows.showNotice);
const tools = createTools(bridge, controls, link, windows);
const insight = createInsight(bridge, controls, layout, announce);
const graphs = createGraphs(bridge, layout, tools, announce);
const embed = createEmbed(bridge, controls, link, graphs);
const sound = createSound(bridge, windows.showNotice);
const pacing = createPacing(bridge, announce, () => {
    insight.follow();
    graphs.follow();
}, (running) => {
    windows.describePicture();
    embed.runChanged(running);
}, sound.play);
bridge.afterEachCall(() => {
    controls.mirror();
    sound.mirror();
    sound.play();
    pacing.watchRun();
    windows.describePicture();
});
bridge.afterEachChange(pacing.paintDue);

// For tests: what the page has shown and measured, whether the module's warm-up has ended,
// timer periods and runs without waiting for them, as the desktop's --tick and --run
// (manualTicks keeps the display frames from ticking meanwhile), and the picture's user
// coordinates.
const hook = {
    messages: windows.messages,
    warmedUp: false,
    get lastRunMs() {
        return pacing.lastRunMs();
    },
    get screenHeight() {
        return layout.screenHeight();
    },
    get manualTicks() {
        return pacing.manualTicks();
    },
    set manualTicks(on) {
        pacing.setManualTicks(on);
    },
    tick: (periods) => bridge.call('kentrikh_tick', [periods]),
    run: () => bridge.call('kentrikh_tick', [1001]),
    timerRunning: bridge.timerRunning,
    userOf: bridge.userOf,
    csv: bridge.csv,
    quantitiesCsv: bridge.quantitiesCsv,
    fileName: tools.fileName,
    settingLink: link.settingLink,
    busy: bridge.busy,
    audioStarted: () => sound.audioStarted(),
    soundQueuedSeconds: () => sound.queuedSeconds(),
};
window.kentrikh = hook;

// The served site, the page with a manifest, keeps working offline once visited, and is
// installed with the setting of its link. The page opened from disk is one file already,
// and may register no worker.
function keepOffline() {
    const manifest = document.querySelector('link[rel="manifest"]');
    if (!manifest || !('serviceWorker' in navigator) || !/^https?:$/.test(location.protocol))
        return;
    manifest.href = 'manifest.webmanifest' + location.search;
    navigator.serviceWorker.register('service-worker.js').catch((error) =>
        console.warn('The page will not work offline:', error));
}

// The module's warm-up run, a slice a task, until it ends or a message box is open.
function warmUp() {
    const SliceSamples = 50;
    const slices = new MessageChannel();
    slices.port1.onmessage = () => {
        if (bridge.unlessBusy(() => bridge.warmUp(SliceSamples), false)) {
            slices.port2.postMessage(null);
        } else {
            slices.port1.close();
            hook.warmedUp = true;
        }
    };
    slices.port2.postMessage(null);
}

// The start-up in steps of a task each, none holding the page for long, the page drawn
// between them; meanwhile the controls take no input. Whatever shows is where it stays:
// the controls placed as they appear, the insight view shown with its pictures.
const nextTask = () => new Promise((resolve) => setTimeout(resolve, 0));
hook.ready = bridge.create({
    showMessage: windows.showMessage,
    labelChanged: controls.labelChanged,
    boxChanged: controls.boxChanged,
    showGraph: windows.showGraph,
    graphDescribed: (text) => {
        byId('graph-lines').textContent = text;
    },
    paint: windows.paint,
    insightTexts: insight.texts,
    graphsTexts: graphs.texts,
    timelineChanged: (open, sample, caption) => {
        graphs.timelineChanged(open, sample, caption);
        embed.timelineChanged(open, sample);
    },
    captionsChanged: () => {
        captionsChanged();
        graphs.captionsChanged();
    },
}, async () => {
    // The controls, not yet in the page, show the labels' first texts.
    controls.build(bridge.controls().controls);
    link.applyLanguage();
    captionsChanged();
    graphs.captionsChanged();
    await nextTask();
    // The page unchanged so far: its layout is current and cheap to read.
    const screen = layout.measure();
    bridge.start(screen.height, window.devicePixelRatio || 1);
    layout.watchSize();
    await nextTask();
    layout.applyMode();
    layout.layOut();
    windows.wire();
    tools.wire();
    insight.wire();
    graphs.wire();
    graphs.mirror();
    sound.wire();
    // Hidden, not removed: it says why if the start-up fails after this.
    byId('loading').hidden = true;
    await nextTask();
    bridge.flush();
    await nextTask();
    // Embedded, the page shows no tools and draws no insight view.
    if (embedded)
        return;
    bridge.setInsightOpen(true);
    await nextTask();
    bridge.flush();
    insight.show(true);
    await nextTask();
})
    .then(async () => {
        await link.apply(graphs);
        byId('tools').hidden = embedded;
    })
    .then(() => {
        embed.start();
        hook.linkApplied = true;
        pacing.watchInView([byId('insight'), byId('graphs')]);
        pacing.paintDue();
        keepOffline();
        warmUp();
    })
    .catch((error) => {
        byId('loading').textContent = tr('page', 'The program could not start: %1', error);
        byId('loading').hidden = false;
        throw error;
    });

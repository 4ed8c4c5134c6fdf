// Every caption and text of the page in the chosen language: at start and whenever the
// language changes, the run untouched.
function createTexts(bridge, controls, layout) {
    const {tr} = bridge;

    // The page's texts around the window: [element id, text, the attribute it goes in or
    // none for the element's text]. The page's markup holds the same sources, shown before
    // the program has started.
    function pageTexts() {
        return [
            ['picture', tr('page', 'The particle\'s path, the reference circle and, as they are '
                + 'switched on, the forces and the circle of curvature'), 'aria-label'],
            ['graph-close', tr('page', 'Close'), 'aria-label'],
            ['graph-close', tr('page', 'Close'), 'title'],
            ['graph-name', tr('page', 'The radius of curvature against time, beside what the '
                + 'closed form predicts') + '.'],
            ['tools', tr('page', 'Tools'), 'aria-label'],
            ['save-picture', tr('page', 'Save picture (PNG)')],
            ['save-run', tr('page', 'Save run (CSV)')],
            ['save-graph', tr('page', 'Save graph (PNG)')],
            ['save-graph', tr('page', 'Ctrl+S on the curvature panel'), 'title'],
            ['save-quantities', tr('page', 'Save quantities (CSV)')],
            ['insight-toggle', tr('page', 'Insight view')],
            ['graphs-toggle', tr('page', 'Graphs')],
            ['graphs-title', tr('page', 'Graphs')],
            ['graphs-picture', tr('page', 'The chosen quantities against time, and one against '
                + 'another'), 'aria-label'],
            ['phase-across-label', tr('page', 'Phase plot, across')],
            ['phase-up-label', tr('page', 'Phase plot, up')],
            ['timeline', tr('page', 'Timeline'), 'aria-label'],
            ['timeline-description', tr('page', 'Shows one sample of the last run on the picture, '
                + 'the insight view and the graphs.')],
            ['speed-label', tr('page', 'Speed')],
            ['save-graphs', tr('page', 'Save graphs (PNG)')],
            ['shortcuts-bench', tr('page', 'Ctrl+G shows or hides the graphs. After a run, the '
                + 'arrow keys, Page Up, Page Down, Home and End on the picture walk through its '
                + 'samples.')],
            ['copy-link', tr('page', 'Copy link')],
            ['qr-button', tr('page', 'Show link as QR code')],
            ['qr-caption', tr('page', 'The link as a QR code')],
            ['qr-picture', tr('page', 'QR code of the link'), 'aria-label'],
            ['keys-button', tr('page', 'Keys')],
            ['sound-label', tr('page', 'Sound')],
            ['sound-description', tr('page', 'While a run goes, a tone that rises as the particle '
                + 'moves away from the centre and falls as it comes nearer, and a click wherever it '
                + 'turns back.')],
            ['language-label', tr('page', 'Language')],
            ['language-default', tr('about', 'the program\'s own')],
            ['colours-label', tr('page', 'Colours')],
            ['colours-default', tr('colours', 'the designed colours')],
            ['colours-projector', tr('colours', 'projector: thicker, darker, larger')],
            ['colours-safe', tr('colours', 'safe for red-green colour blindness')],
            ['shortcuts', tr('page', 'Ctrl+S saves the picture (the graph while the curvature '
                + 'panel has the focus), Ctrl+Shift+S the run, Ctrl+I shows or hides the insight '
                + 'view.')],
            ['insight-title', tr('insight', 'Insight')],
            ['insight-orbit', tr('insight', 'the orbit in the Larmor frame'), 'aria-label'],
            ['insight-map-caption', bridge.mapCaption()],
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
            ['key-graphs', tr('page', 'show or hide the graphs')],
            ['key-timeline', tr('page', 'on the picture after a run: one sample back or on, ten, '
                + 'the first, the last')],
            ['key-keys', tr('page', 'this list')],
        ];
    }

    return function captionsChanged() {
        const caption = bridge.windowCaption();
        byId('window-caption').textContent = caption;
        document.title = caption;
        byId('graph-caption').textContent = bridge.graphCaption();
        controls.commands.forEach((button, i) => {
            button.textContent = bridge.commandCaption(i);
            layout.fitCaption(button);
        });
        controls.boxes.forEach((box, i) => {
            box.nextSibling.textContent = bridge.boxCaption(i);
        });
        controls.bars.forEach((bar, i) => bar.setAttribute('aria-label', bridge.barName(i)));
        for (const {kind, index, element} of controls.described)
            element.textContent = bridge.controlDescription(kind, index);
        for (const [id, value, attribute] of pageTexts()) {
            if (attribute)
                byId(id).setAttribute(attribute, value);
            else
                byId(id).textContent = value;
        }
        // The designed captions mix Greek labels into an English page; a translation is
        // all in its language.
        const language = bridge.languageName();
        document.documentElement.lang = language === 'default' ? 'en' : language;
        for (const label of controls.labels) {
            if (language === 'default')
                label.lang = 'el';
            else
                label.removeAttribute('lang');
        }
        byId('language').value = language;
    };
}

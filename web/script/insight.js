// The insight view beside the window: the orbit in the Larmor frame, the regime map that
// chooses the spring constant and the field, and their readouts.
function createInsight(bridge, controls, layout, announce) {
    const {tr} = bridge;
    const insight = byId('insight');
    const map = byId('insight-map');
    // On a phone the insight view lies below the window, out of sight while the picture is
    // watched: there it is drawn only while some of it is on the screen, and drawn again
    // from the record when it comes into view, so that a run draws one picture a sample,
    // not two.
    let inView = true;
    let drawn = true;

    function show(open) {
        insight.hidden = !open;
        byId('insight-toggle').setAttribute('aria-pressed', String(open));
    }

    function setOpen(open) {
        if (open === !insight.hidden)
            return;
        bridge.unlessBusy(() => {
            drawn = open;
            bridge.setInsightOpen(open);
            bridge.flush();
            show(open);
        });
    }

    // Before each frame's ticks: drawn or not as it is to be seen.
    function follow() {
        const wanted = !insight.hidden && (inView || !layout.touch());
        if (wanted === drawn)
            return;
        drawn = wanted;
        bridge.setInsightOpen(wanted);
    }

    const texts = pacedTexts(['insight-frame', 'insight-readouts'], bridge.timerRunning);

    // The spring constant's and the field's names and values as their labels show them, for
    // "%1 = %2 and %3 = %4".
    function settingWords() {
        return ['STAKENTR', 'MAGNHTIO'].map(controls.barIndex)
            .flatMap((bar) => [bridge.barName(bar), bridge.barReading(bar)]);
    }

    // As a person moving the two scroll bars: each runs its handler if its value changes.
    // What the map chose is said.
    async function chooseSetting(stakentr, magnhtio) {
        for (const [name, value] of [['STAKENTR', stakentr], ['MAGNHTIO', magnhtio]]) {
            const bar = controls.barIndex(name);
            const {min, max} = controls.design(bar);
            const next = Math.min(max, Math.max(min, value));
            if (next !== controls.barValue(name))
                await bridge.call('kentrikh_setBar', [bar, next]);
        }
        bridge.unlessBusy(() => announce(tr('page', 'The regime map chose %1 = %2 and %3 = %4.',
            ...settingWords())));
    }

    // A screen reader's click, and a tap with no pointer over the map before it, land on the
    // map's centre without the pointer having been anywhere else on the map: taken as a
    // choice, such a press would set K = 0 and B = 0 unasked. The first one only takes the
    // focus and says the setting and how to change it; a second one in a row chooses.
    let movedOver = false; // since the pointer entered the map, it was off its centre
    let centrePressed = false;
    function atCentre(event) {
        const box = map.getBoundingClientRect();
        return Math.abs(event.clientX - (box.left + box.width / 2)) <= 1
            && Math.abs(event.clientY - (box.top + box.height / 2)) <= 1;
    }
    function pressedUnasked(event) {
        const unasked = !movedOver && !centrePressed && atCentre(event);
        centrePressed = unasked;
        return unasked;
    }

    function wire() {
        new IntersectionObserver((entries) => {
            inView = entries[entries.length - 1].isIntersecting;
        }).observe(insight);
        map.addEventListener('pointermove', (event) => {
            movedOver = movedOver || !atCentre(event);
        });
        map.addEventListener('pointerleave', () => {
            movedOver = false;
        });
        map.addEventListener('pointerdown', (event) => bridge.unlessBusy(() => {
            if (pressedUnasked(event)) {
                event.preventDefault();
                map.focus();
                announce(tr('page', 'The regime map keeps %1 = %2 and %3 = %4; the arrow keys '
                    + 'change them.', ...settingWords()));
                return;
            }
            // The map may be drawn smaller than its pixels on a narrow screen.
            const box = map.getBoundingClientRect();
            const scale = parseFloat(map.style.width) / box.width;
            const setting = bridge.mapSetting((event.clientX - box.left) * scale,
                (event.clientY - box.top) * scale);
            chooseSetting(setting.STAKENTR, setting.MAGNHTIO);
        }));
        map.addEventListener('keydown', (event) => {
            const step = {ArrowLeft: [-1, 0], ArrowRight: [1, 0], ArrowUp: [0, 1],
                ArrowDown: [0, -1]}[event.key];
            if (!step)
                return;
            bridge.unlessBusy(() => {
                event.preventDefault();
                centrePressed = false;
                chooseSetting(controls.barValue('STAKENTR') + step[0],
                    controls.barValue('MAGNHTIO') + step[1]);
            });
        });
        byId('insight-toggle').addEventListener('click', () => setOpen(insight.hidden));
        document.addEventListener('keydown', (event) => {
            if ((event.ctrlKey || event.metaKey) && event.key.toLowerCase() === 'i') {
                event.preventDefault();
                setOpen(insight.hidden);
            }
        });
    }

    return {show, follow, texts, wire};
}

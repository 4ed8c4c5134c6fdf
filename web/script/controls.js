// The window's controls in the page, built from the core's table of them: buttons, boxes,
// bars and the labels beside the bars, numbered as the module numbers them, showing what the
// program's handlers leave.
function createControls(bridge) {
    const commands = [];
    const boxes = [];
    const bars = [];
    const labels = [];
    const designs = [];
    const ordered = []; // the controls and the bars' labels in the designed focus order
    const barIndex = {}; // by design name
    const boxIndex = {};
    const listed = {}; // each kind's controls as a link lists them
    const described = []; // {kind, index, element}: what each control does, as a reader hears it

    // A bar speaks the number its label shows, not its position.
    function speakBarReadings() {
        bars.forEach((bar, i) => bar.setAttribute('aria-valuetext', bridge.barReading(i)));
    }

    // A key on a bar changes it as on the desktop: one step, one page, or to an end.
    function barKey(bar, event) {
        bridge.unlessBusy(() => {
            const {min, max, smallChange: small, largeChange: large} = designs[bar];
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
                bridge.call('kentrikh_setBar', [bar, clamped]);
            }
        });
    }

    function addCommand(i) {
        const button = document.createElement('button');
        button.type = 'button';
        button.addEventListener('click', () => bridge.call('kentrikh_click', [i]));
        commands[i] = button;
        return button;
    }

    function addBox(i) {
        const label = document.createElement('label');
        const box = document.createElement('input');
        box.type = 'checkbox';
        box.addEventListener('change',
            () => bridge.call('kentrikh_setBox', [i, box.checked ? 1 : 0]));
        label.append(box, document.createTextNode(''));
        boxes[i] = box;
        return label;
    }

    function addBar(i, design) {
        const bar = document.createElement('input');
        bar.type = 'range';
        designs[i] = design;
        bar.min = String(design.min);
        bar.max = String(design.max);
        bar.step = '1';
        bar.value = String(design.value);
        // A drag changes the value when it ends; a click on the track at once.
        bar.addEventListener('change',
            () => bridge.call('kentrikh_setBar', [i, Number(bar.value)]));
        bar.addEventListener('keydown', (event) => barKey(i, event));
        bars[i] = bar;
        return bar;
    }

    // The controls as designed, not yet in the page. The focus goes through them in the
    // table's order, which is their order in the page; each bar's label stands before it.
    function build(designed) {
        const entries = Object.entries(designed);
        for (const [name, {kind, index}] of entries) {
            if (kind === 'label') {
                const label = document.createElement('div');
                label.className = 'label';
                label.id = name;
                labels[index] = label;
            }
        }
        const add = {command: addCommand, box: addBox, bar: addBar};
        for (const [name, design] of entries) {
            if (design.kind === 'label')
                continue;
            const element = add[design.kind](design.index, design);
            const control = design.kind === 'box' ? element.firstChild : element;
            control.id = name;
            const description = document.createElement('span');
            description.id = `${name}-description`;
            byId('control-descriptions').append(description);
            control.setAttribute('aria-describedby', description.id);
            described.push({kind: design.kind, index: design.index, element: description});
            if (design.kind === 'bar') {
                barIndex[name] = design.index;
                ordered.push(labels[design.label - 1]);
            } else if (design.kind === 'box') {
                boxIndex[name] = design.index;
            }
            ordered.push(element);
        }
        for (const kind of ['command', 'box', 'bar']) {
            listed[kind] = entries.filter(([, design]) => design.kind === kind)
                .sort(([, a], [, b]) => a.listed - b.listed);
        }
    }

    // The bars and boxes as the last handler left them.
    function mirror() {
        bars.forEach((bar, i) => {
            bar.value = String(bridge.barValue(i));
        });
        speakBarReadings();
        boxes.forEach((box, i) => {
            box.checked = bridge.boxChecked(i);
        });
    }

    return {
        commands,
        boxes,
        bars,
        labels,
        ordered,
        described,
        build,
        mirror,
        speakBarReadings,
        barIndex: (name) => barIndex[name],
        boxIndex: (name) => boxIndex[name],
        design: (bar) => designs[bar],
        barValue: (name) => Number(bars[barIndex[name]].value),
        // The bars or boxes in a link's order: [design name, {word, index, ...}] each.
        listed: (kind) => listed[kind],
        labelChanged: (number, caption) => {
            labels[number - 1].textContent = caption;
        },
        boxChanged: (box, checked) => {
            boxes[box].checked = checked;
        },
    };
}

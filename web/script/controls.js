// The window's controls in the page: five buttons, three boxes, five bars and the labels
// beside them, numbered as the module numbers them, showing what the program's handlers
// leave.
function createControls(bridge) {
    const CommandCount = 5;
    const LabelCount = 5;
    // The boxes and bars in the module's numbering.
    const BoxNames = ['KAMPYLOTHTA', 'eidiki', 'MERIKESDYN'];
    const BarNames = ['MAGNHTIO', 'STAKENTR', 'ARXIVX', 'VIMAXRO', 'klimaka'];
    // The label that shows each bar's value.
    const BarLabels = [2, 1, 3, 4, 5];
    // The focus order of the window's controls.
    const TabOrder = ['MAGNHTIO', 'STAKENTR', 'Command1', 'Command2', 'ARXIVX', 'Command3',
        'Command4', 'VIMAXRO', 'klimaka', 'KAMPYLOTHTA', 'eidiki', 'MERIKESDYN', 'Command5'];

    const commands = [];
    const boxes = [];
    const bars = [];
    const labels = [];
    const designs = [];
    const ordered = []; // the controls and the bars' labels in the designed focus order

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

    function addBar(i, design, named) {
        const bar = document.createElement('input');
        bar.type = 'range';
        bar.id = BarNames[i];
        designs.push(design);
        bar.min = String(design.min);
        bar.max = String(design.max);
        bar.step = '1';
        bar.value = String(design.value);
        // A drag changes the value when it ends; a click on the track at once.
        bar.addEventListener('change',
            () => bridge.call('kentrikh_setBar', [i, Number(bar.value)]));
        bar.addEventListener('keydown', (event) => barKey(i, event));
        bars.push(bar);
        named[bar.id] = bar;
    }

    // The controls as designed, not yet in the page.
    function build(designed) {
        const named = {};
        for (let i = 0; i < CommandCount; ++i) {
            const button = document.createElement('button');
            button.type = 'button';
            button.id = 'Command' + (i + 1);
            button.addEventListener('click', () => bridge.call('kentrikh_click', [i]));
            commands.push(button);
            named[button.id] = button;
        }
        BoxNames.forEach((name, i) => {
            const label = document.createElement('label');
            const box = document.createElement('input');
            box.type = 'checkbox';
            box.id = name;
            box.addEventListener('change',
                () => bridge.call('kentrikh_setBox', [i, box.checked ? 1 : 0]));
            label.append(box, document.createTextNode(''));
            boxes.push(box);
            named[box.id] = label;
        });
        BarNames.forEach((name, i) => addBar(i, designed[name], named));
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
        build,
        mirror,
        speakBarReadings,
        barIndex: (name) => BarNames.indexOf(name),
        boxIndex: (name) => BoxNames.indexOf(name),
        design: (bar) => designs[bar],
        barValue: (name) => Number(bars[BarNames.indexOf(name)].value),
        labelChanged: (number, caption) => {
            labels[number - 1].textContent = caption;
        },
        boxChanged: (box, checked) => {
            boxes[box].checked = checked;
        },
    };
}

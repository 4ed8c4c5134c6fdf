// Where the window's controls stand: on the picture as designed, or for touch in a panel
// beside or below it; laid out again for a resized page or a turned phone.
function createLayout(bridge, controls) {
    // The tools column up to the right edge of the insight view or the graphs (402 px after
    // its padding of 8), and the gap between it and the window.
    const ToolsWidth = 410;
    const ToolsGap = 8;
    const windowElement = byId('window');
    const client = byId('client');
    const tools = byId('tools');
    let screenHeight = 0;
    let touch = false;
    let relayout = null;

    function place(element, rect) {
        element.style.left = rect.x + 'px';
        element.style.top = rect.y + 'px';
        element.style.width = rect.width + 'px';
        element.style.height = rect.height + 'px';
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

    // The layout for the page's size, as pageScreen, in the page itself, decides it (once
    // already before the first paint), taken as the window's.
    function measure() {
        const screen = pageScreen();
        screenHeight = screen.height;
        touch = screen.touch;
        return screen;
    }

    function applyMode() {
        document.body.classList.toggle('touch', touch);
        document.documentElement.style.setProperty('--side', screenHeight + 'px');
        (touch ? byId('panel') : client).append(...controls.ordered);
        // The picture is the focus stop after the controls.
        client.append(byId('picture'));
        for (const element of controls.ordered)
            element.style.cssText = '';
    }

    // Beside the window where the page is wide enough for the tools, else below it, the page
    // scrolling to them; in the layout for touch they follow the window anyway.
    function placeTools() {
        const width = parseFloat(windowElement.style.width);
        const below = !touch && width + ToolsGap + ToolsWidth > window.innerWidth;
        document.body.classList.toggle('tools-below', below);
        tools.style.left = touch ? '' : (below ? 0 : width + ToolsGap) + 'px';
        tools.style.top = below ? (windowElement.offsetHeight + ToolsGap) + 'px' : '';
    }

    function layOut() {
        const {client: size, controls: laidOut} = bridge.controls();
        client.style.width = size.width + 'px';
        client.style.height = size.height + 'px';
        windowElement.style.width = size.width + 'px';
        controls.labels.forEach((label, i) => controls.labelChanged(i + 1, bridge.label(i + 1)));
        controls.speakBarReadings();
        placeTools();
        if (touch)
            return;
        controls.commands.forEach((element) => {
            place(element, laidOut[element.id].rect);
            fitCaption(element);
        });
        controls.boxes.forEach((element) => place(element.parentElement, laidOut[element.id].rect));
        // The bars and their labels stand one above the other a step of the window's height
        // apart, each one button high: where the page is lower than that needs, each is cut
        // to the step, so that none covers the next.
        const tops = controls.bars.map((bar) => laidOut[bar.id].rect.y).sort((a, b) => a - b);
        const step = Math.min(...tops.slice(1).map((top, i) => top - tops[i]));
        for (const element of [...controls.bars, ...controls.labels]) {
            const rect = laidOut[element.id].rect;
            place(element, {...rect, height: Math.min(rect.height, step)});
        }
    }

    function watchSize() {
        window.addEventListener('resize', () => {
            clearTimeout(relayout);
            relayout = setTimeout(async function again() {
                const screen = pageScreen();
                if (screen.height === screenHeight && screen.touch === touch) {
                    placeTools();
                    return;
                }
                const reframing = bridge.unlessBusy(() => {
                    screenHeight = screen.height;
                    touch = screen.touch;
                    applyMode();
                    return bridge.call('kentrikh_reframe', [screen.height]);
                }, null);
                if (reframing === null) {
                    relayout = setTimeout(again, 200);
                    return;
                }
                await reframing;
                layOut();
            }, 150);
        });
    }

    return {
        measure,
        applyMode,
        layOut,
        fitCaption,
        watchSize,
        touch: () => touch,
        screenHeight: () => screenHeight,
    };
}

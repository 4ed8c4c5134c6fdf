// Where the window's controls stand: on the picture as designed, or for touch in a panel
// beside or below it; laid out again for a resized page or a turned phone.
function createLayout(bridge, controls) {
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

    function layOut() {
        const {client: size, controls: laidOut} = bridge.controls();
        client.style.width = size.width + 'px';
        client.style.height = size.height + 'px';
        windowElement.style.width = size.width + 'px';
        controls.labels.forEach((label, i) => controls.labelChanged(i + 1, bridge.label(i + 1)));
        controls.speakBarReadings();
        if (touch) {
            tools.style.left = '';
            return;
        }
        controls.commands.forEach((element) => {
            place(element, laidOut[element.id].rect);
            fitCaption(element);
        });
        controls.boxes.forEach((element) => place(element.parentElement, laidOut[element.id].rect));
        for (const element of [...controls.bars, ...controls.labels])
            place(element, laidOut[element.id].rect);
        tools.style.left = (size.width + 8) + 'px';
    }

    function watchSize() {
        window.addEventListener('resize', () => {
            clearTimeout(relayout);
            relayout = setTimeout(async function again() {
                const screen = pageScreen();
                if (screen.height === screenHeight && screen.touch === touch)
                    return;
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

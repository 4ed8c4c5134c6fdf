// The program's windows in the page: its pictures painted, described and pressed, the
// curvature panel shown, raised and dragged by its caption, its message boxes and the page's
// other dialogs, and the page's notices.
function createWindows(bridge, controls, announcer) {
    const {tr} = bridge;
    const CaptionHeight = 22;
    const windowElement = byId('window');
    const picture = byId('picture');
    const graph = byId('graph');
    // Every message box is a copy of this one.
    const messageBox = byId('message').cloneNode(true);
    // The texts of the boxes the last RADIUS OF CURVATURE showed: the graph's extremes and
    // predictions.
    let graphMessages = [];
    const pictures = [picture, byId('graph-picture'), byId('insight-orbit'), byId('insight-map'),
        byId('graphs-picture')];
    const messages = [];
    let topZ = 1;

    // A picture's pixels where they changed, the canvas sized to the picture first. A move
    // sends a few bands: what stays the same between calls (the context, the image over the
    // program's memory, the size) is made once.
    const painted = pictures.map(() => ({image: null, cssWidth: 0, cssHeight: 0}));
    // Chromium hands every picture painted the usual way to the compositor again at each
    // display frame, changed or not: on a phone the insight view's two pictures below the
    // window, still during a run, took a quarter of each of its frames. Painted outside the
    // frame's cycle they cost nothing while they stay as they are. The pictures that change
    // at every frame of a run keep the cycle: outside it, their paints cost more than it saves.
    const changingPictures = [picture, byId('graphs-picture')];
    const StillPicture = {desynchronized: true};
    function paint(which, rgba, width, height, cssWidth, cssHeight, x, y, changedWidth,
        changedHeight) {
        const canvas = pictures[which];
        const held = painted[which];
        if (canvas.width !== width || canvas.height !== height) {
            canvas.width = width;
            canvas.height = height;
        }
        if (held.cssWidth !== cssWidth || held.cssHeight !== cssHeight) {
            canvas.style.width = cssWidth + 'px';
            canvas.style.height = cssHeight + 'px';
            held.cssWidth = cssWidth;
            held.cssHeight = cssHeight;
        }
        const image = held.image;
        if (!image || image.width !== width || image.height !== height
            || image.data.buffer !== rgba.buffer || image.data.byteOffset !== rgba.byteOffset) {
            held.image = new ImageData(new Uint8ClampedArray(rgba.buffer, rgba.byteOffset,
                width * height * 4), width, height);
            held.context = canvas.getContext('2d',
                changingPictures.includes(canvas) ? undefined : StillPicture);
        }
        held.context.putImageData(held.image, 0, 0, x, y, changedWidth, changedHeight);
    }

    // A modal dialog: resolves once it has closed, the focus back on what had it before, or
    // on the fallback where nothing had it (a key pressed while a reader browsed the text).
    function showModal(dialog, fallback = null) {
        const focused = document.activeElement;
        const opener = focused && focused !== document.body ? focused : fallback;
        announcer.clear();
        return new Promise((resolve) => {
            dialog.addEventListener('close', () => {
                if (opener?.isConnected)
                    opener.focus({preventScroll: true});
                resolve();
            }, {once: true});
            dialog.showModal();
        });
    }

    // What a reader calls a command's boxes: their caption alone would leave START's bare
    // number unexplained.
    function messageName(command) {
        const id = controls.commands[command]?.id;
        if (id === 'Command1')
            return tr('page', 'kentrikh: the start x velocity');
        if (id === 'Command5')
            return tr('page', 'kentrikh: the radius of curvature');
        return null;
    }

    // A message box: resolves once OK has closed it. Each box is a dialog of its own: one box
    // after another in the same dialog moves no focus, and a reader says nothing of it.
    async function showMessage(text) {
        messages.push(text);
        const command = bridge.runningCommand();
        const dialog = messageBox.cloneNode(true);
        dialog.querySelector('#message-text').textContent = text;
        const name = messageName(command);
        if (name !== null) {
            dialog.removeAttribute('aria-labelledby');
            dialog.setAttribute('aria-label', name);
        }
        byId('message').replaceWith(dialog);
        if (controls.commands[command]?.id === 'Command5') {
            graphMessages.push(text);
            byId('graph-extremes').textContent = graphMessages.join(' ');
        }
        // Showing the box may scroll the page to it: the view goes back where it was.
        const [x, y] = [window.scrollX, window.scrollY];
        await showModal(dialog);
        window.scrollTo(x, y);
    }

    // The main picture's description as the last run's end, probe or timeline move left it.
    function describePicture() {
        bridge.unlessBusy(() => {
            byId('picture-description').textContent = bridge.pictureDescription();
        });
    }

    function raise(element) {
        element.style.zIndex = String(++topZ);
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
        graphMessages = [];
        byId('graph-extremes').textContent = '';
        raise(graph);
    }

    function showNotice(text) {
        const notice = byId('notice');
        notice.textContent = text;
        notice.hidden = false;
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

    function wire() {
        picture.addEventListener('pointerdown', async (event) => {
            const box = picture.getBoundingClientRect();
            const [x, y] = [event.clientX - box.left, event.clientY - box.top];
            await bridge.call('kentrikh_pressAt', [x, y]);
            const probed = bridge.probeText(x, y);
            if (probed)
                announcer.announce(probed);
        });
        for (const element of [windowElement, graph])
            element.addEventListener('pointerdown', () => raise(element), true);
        byId('graph-close').addEventListener('click', () => bridge.unlessBusy(() => {
            graph.hidden = true;
            byId('save-graph').disabled = true;
            bridge.closeGraph();
        }));
        dragByCaption(graph);
    }

    return {paint, showModal, showMessage, showGraph, showNotice, describePicture, wire, messages};
}

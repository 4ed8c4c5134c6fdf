// The page's elements by their ids: the markup's, and the controls the script adds.
function byId(id) {
    return document.getElementById(id);
}

// Texts that follow a run, one for each of the elements: while running() says a run goes
// they would change with every frame painted, faster than anyone reads them, and each change
// lays the page out again, which on a slow machine costs as much as painting the frame. Then
// they are written at most four times a second, as a meter's digits change, the last always;
// otherwise at once. Each is written into its element's one text node, which leaves the
// page's style as it is.
function pacedTexts(ids, running) {
    const IntervalMs = 250;
    let writtenAt = -Infinity;
    let waiting = null;
    let timer = null;

    function write() {
        clearTimeout(timer);
        timer = null;
        ids.forEach((id, i) => {
            const element = byId(id);
            const node = element.firstChild;
            if (node?.nodeType !== Node.TEXT_NODE || node !== element.lastChild)
                element.textContent = waiting[i];
            else if (node.data !== waiting[i])
                node.data = waiting[i];
        });
        waiting = null;
        writtenAt = performance.now();
    }

    return (...texts) => {
        waiting = texts;
        const wait = writtenAt + IntervalMs - performance.now();
        if (wait <= 0 || !running())
            write();
        else
            timer ??= setTimeout(write, wait);
    };
}

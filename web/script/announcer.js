// What a reader hears: at most one announcement a second, the latest one winning. A modal
// dialog leaves the rest of the page out of the reader's view, the live region with it, and
// closing it brings the region's text back as if it were new: clear() empties the region
// before a dialog opens.
function createAnnouncer(element) {
    let lastAnnounced = 0;
    let pending = null;
    function announce(text) {
        const wait = lastAnnounced + 1000 - performance.now();
        if (pending !== null)
            clearTimeout(pending);
        pending = setTimeout(() => {
            pending = null;
            lastAnnounced = performance.now();
            element.textContent = text;
        }, Math.max(0, wait));
    }
    return {announce, clear: () => element.replaceChildren()};
}

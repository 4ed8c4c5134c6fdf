// The tools beside the window: the pictures, the run and its quantities saved as files,
// the link of the setting copied or shown as a QR code, the list of keys, the language, the
// colours, and their shortcuts.
function createTools(bridge, controls, link, {showNotice, showModal}) {
    const {tr} = bridge;
    const picture = byId('picture');
    const graph = byId('graph');
    const graphs = byId('graphs');
    const keys = byId('keys');

    // "kentrikh-K-500-B5-vx0" and the ending: what the file holds.
    function fileName(ending) {
        const spring = bridge.barReading(controls.barIndex('STAKENTR'));
        const [magnhtio, vx] = ['MAGNHTIO', 'ARXIVX'].map((name) => controls.barValue(name));
        return `kentrikh-K${spring}-B${magnhtio}-vx${vx}${ending}`;
    }

    function download(blob, name) {
        const anchor = document.createElement('a');
        anchor.href = URL.createObjectURL(blob);
        anchor.download = name;
        anchor.click();
        setTimeout(() => URL.revokeObjectURL(anchor.href), 10000);
    }

    function savePicture(canvas, name) {
        canvas.toBlob((blob) => download(blob, name), 'image/png');
    }

    function saveRun() {
        bridge.unlessBusy(() => download(new Blob([bridge.csv()], {type: 'text/csv'}),
            fileName('.csv')));
    }

    function saveQuantities() {
        bridge.unlessBusy(() => download(new Blob([bridge.quantitiesCsv()], {type: 'text/csv'}),
            fileName('-quantities.csv')));
    }

    function saveGraph() {
        if (!graph.hidden)
            savePicture(byId('graph-picture'), fileName('-graph.png'));
    }

    // Nothing, or a blank and why the link reaches no other computer.
    function onlyHere() {
        return link.worksOnlyHere() ? ' ' + tr('page', 'This link opens the page only on this '
            + 'computer: it was built without a public address.') : '';
    }

    async function copyLink() {
        const address = link.settingLink();
        try {
            await navigator.clipboard.writeText(address);
            showNotice(tr('page', 'Link copied: %1', address) + onlyHere());
        } catch {
            showNotice(tr('page', 'Copy this link: %1', address) + onlyHere());
        }
    }

    // The bars' labels and the boxes that are on, as the window shows them.
    function settingInWords() {
        const parts = controls.labels.map((label) => label.textContent.trim()).concat(
            controls.boxes.filter((box) => box.checked).map((box) => box.nextSibling.textContent));
        return tr('page', 'The setting: %1.', parts.join('; '));
    }

    // Printed, the picture carries its setting in words under it, what the picture shows,
    // and the link that opens it again.
    function describeSetting() {
        const lines = [settingInWords()];
        bridge.unlessBusy(() => {
            const description = bridge.pictureDescription();
            if (description !== '')
                lines.push(description);
            lines.push(tr('page', 'Link: %1', link.settingLink()));
        });
        byId('print-setting').textContent = lines.join('\n');
    }

    // The link as a QR code as large as the screen allows, for a class to scan from its
    // seats: four modules of quiet zone around it, each module whole device pixels.
    function showQrCode() {
        const address = link.settingLink();
        const code = qrcode(0, 'M');
        code.addData(address);
        code.make();
        const modules = code.getModuleCount() + 8;
        const side = Math.min(window.innerWidth - 48, window.innerHeight - 200, 720);
        const ratio = window.devicePixelRatio || 1;
        const size = Math.max(1, Math.floor(Math.max(side, modules) * ratio / modules));
        const canvas = byId('qr-picture');
        canvas.width = canvas.height = size * modules;
        canvas.style.width = canvas.style.height = `${size * modules / ratio}px`;
        const context = canvas.getContext('2d');
        context.fillStyle = 'white';
        context.fillRect(0, 0, canvas.width, canvas.height);
        context.fillStyle = 'black';
        for (let row = 0; row < modules - 8; ++row)
            for (let column = 0; column < modules - 8; ++column)
                if (code.isDark(row, column))
                    context.fillRect((column + 4) * size, (row + 4) * size, size, size);
        byId('qr-setting').textContent = settingInWords();
        byId('qr-link').textContent = address + onlyHere();
        showModal(byId('qr'), byId('qr-button'));
    }

    function chooseLanguage(code) {
        if (!bridge.unlessBusy(() => bridge.setLanguage(code), false))
            byId('language').value = bridge.languageName();
    }

    function shortcut(event) {
        if (event.key === '?' && !byId('message').open && !keys.open) {
            event.preventDefault();
            showModal(keys, byId('keys-button'));
            return;
        }
        if (!(event.ctrlKey || event.metaKey) || event.key.toLowerCase() !== 's')
            return;
        event.preventDefault();
        if (event.shiftKey)
            saveRun();
        else if (graph.contains(document.activeElement) && !graph.hidden)
            saveGraph();
        else if (graphs.contains(document.activeElement) && !graphs.hidden)
            savePicture(byId('graphs-picture'), fileName('-graphs.png'));
        else
            savePicture(picture, fileName('.png'));
    }

    function wire() {
        byId('save-picture').addEventListener('click',
            () => savePicture(picture, fileName('.png')));
        byId('save-run').addEventListener('click', saveRun);
        byId('save-graph').addEventListener('click', saveGraph);
        byId('save-quantities').addEventListener('click', saveQuantities);
        byId('copy-link').addEventListener('click', copyLink);
        byId('qr-button').addEventListener('click', showQrCode);
        byId('keys-button').addEventListener('click', () => showModal(keys, byId('keys-button')));
        byId('language').addEventListener('change', (event) => chooseLanguage(event.target.value));
        byId('colours').addEventListener('change', (event) => link.chooseColours(event.target.value));
        document.addEventListener('keydown', shortcut);
        window.addEventListener('beforeprint', describeSetting);
    }

    return {fileName, savePicture, wire};
}

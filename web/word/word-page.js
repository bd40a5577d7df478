// The Word viewer: converts the picked .docx to HTML in the page, lets the user mark blocks as
// question (green) or answer (yellow) text, and reports every marked or unmarked block on the
// "returnHtmlValue" channel. The converted HTML is sanitised before it is shown.
import mammoth from 'mammoth';
import DOMPurify from 'dompurify';

let mode = 'question';

function doc() {
    return document.getElementById('doc');
}

function topBlock(node) {
    const container = doc();
    while (node && node.parentElement !== container)
        node = node.parentElement;
    return node;
}

function report(block) {
    const isList = block.tagName === 'UL' || block.tagName === 'OL';
    const items = isList ? Array.from(block.children).filter((c) => c.tagName === 'LI').map((li) => li.textContent) : [];
    const images = Array.from(block.querySelectorAll('img')).map((img) => img.getAttribute('src') || '');
    window.returnHtmlValue.postMessage(JSON.stringify({
        textContent: block.textContent,
        imageSrc: images,
        index: Array.prototype.indexOf.call(doc().children, block),
        listItems: items,
        backgroundColor: getComputedStyle(block).backgroundColor,
    }));
}

function setMode(next) {
    mode = next;
    document.getElementById('markQuestion').setAttribute('aria-pressed', String(next === 'question'));
    document.getElementById('markAnswer').setAttribute('aria-pressed', String(next === 'answer'));
}

function show(html) {
    const clean = DOMPurify.sanitize(html, {
        RETURN_DOM_FRAGMENT: true,
        ALLOWED_URI_REGEXP: /^data:image\//i,
        FORBID_TAGS: ['style', 'form', 'input', 'button', 'textarea', 'select', 'iframe', 'object', 'embed', 'link',
            'meta', 'base', 'svg', 'math'],
        FORBID_ATTR: ['style', 'id', 'class', 'name'],
    });
    const container = doc();
    container.replaceChildren(clean);
    document.getElementById('failed').hidden = true;
    window.loadNotification.postMessage('converted:' + container.children.length);
}

function failed(reason) {
    doc().replaceChildren();
    document.getElementById('failed').hidden = false;
    window.loadNotification.postMessage('failed:' + reason);
}

function convert(arrayBuffer) {
    mammoth.convertToHtml({ arrayBuffer: arrayBuffer }).then((result) => show(result.value),
        (error) => failed(String(error && error.message ? error.message : error)));
}

function loadServedDocument() {
    // The program serves the document it was asked to open beside this page.
    const request = new XMLHttpRequest();
    request.open('GET', 'document.docx');
    request.responseType = 'arraybuffer';
    request.onload = () => (request.status === 200 || request.status === 0) && request.response
        ? convert(request.response) : failed('not served');
    request.onerror = () => failed('not served');
    request.send();
}

document.addEventListener('DOMContentLoaded', () => {
    document.getElementById('markQuestion').addEventListener('click', () => setMode('question'));
    document.getElementById('markAnswer').addEventListener('click', () => setMode('answer'));
    document.getElementById('file').addEventListener('change', (event) => {
        const file = event.target.files && event.target.files[0];
        if (!file)
            return;
        const reader = new FileReader();
        reader.onload = () => convert(reader.result);
        reader.onerror = () => failed('unreadable');
        reader.readAsArrayBuffer(file);
    });
    doc().addEventListener('click', (event) => {
        const block = topBlock(event.target);
        if (!block)
            return;
        if (block.dataset.mark === mode)
            delete block.dataset.mark;
        else
            block.dataset.mark = mode;
        report(block);
    });
    if (new URLSearchParams(location.search).has('doc'))
        loadServedDocument();
    window.loadNotification.postMessage('ready');
});

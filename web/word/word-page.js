// The Word viewer: converts the picked .docx to HTML in the page, lets the user mark blocks as
// question (green) or answer (yellow) text, and reports every marked or unmarked block on the
// "returnHtmlValue" channel. The converted HTML is sanitised before it is shown.
import mammoth from 'mammoth';
import DOMPurify from 'dompurify';

let mode = 'question';

// Documents past this size are refused before they are read: the whole file and what the
// converter makes of it would sit in this page's memory.
const MAX_DOCUMENT_BYTES = 100 * 1024 * 1024;
// Pictures are shown at most this wide or high; larger ones are scaled down before they are
// shown, and ones too large to decode at all are named instead of shown.
const MAX_PICTURE_SIDE = 2048;
const MAX_DECODED_PIXELS = 40 * 1000 * 1000;
// What the program puts in place of a picture it left out of the document, followed by the
// picture's size: one too large itself, or one past what the pictures may take together.
const LEFT_OUT_MARK = 'brilo:picture-left-out:';
const PAST_TOTAL_MARK = 'brilo:pictures-past-total:';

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

// The size a picture's header states, without decoding it: PNG, GIF, BMP, WebP and JPEG.
function pictureSize(bytes) {
    const view = new DataView(bytes.buffer, bytes.byteOffset, bytes.byteLength);
    const n = bytes.length;
    if (n >= 24 && view.getUint32(0) === 0x89504E47)
        return { width: view.getUint32(16), height: view.getUint32(20) };
    if (n >= 10 && bytes[0] === 0x47 && bytes[1] === 0x49 && bytes[2] === 0x46)
        return { width: view.getUint16(6, true), height: view.getUint16(8, true) };
    if (n >= 26 && bytes[0] === 0x42 && bytes[1] === 0x4D)
        return { width: Math.abs(view.getInt32(18, true)), height: Math.abs(view.getInt32(22, true)) };
    if (n >= 32 && view.getUint32(0) === 0x52494646 && view.getUint32(8) === 0x57454250) {
        const chunk = view.getUint32(12);
        if (chunk === 0x56503858) // VP8X
            return { width: 1 + (view.getUint32(24, true) & 0xFFFFFF), height: 1 + (view.getUint32(27, true) & 0xFFFFFF) };
        if (chunk === 0x5650384C) { // VP8L
            const bits = view.getUint32(21, true);
            return { width: 1 + (bits & 0x3FFF), height: 1 + ((bits >> 14) & 0x3FFF) };
        }
        if (chunk === 0x56503820) // VP8
            return { width: view.getUint16(26, true) & 0x3FFF, height: view.getUint16(28, true) & 0x3FFF };
    }
    if (n >= 4 && bytes[0] === 0xFF && bytes[1] === 0xD8) {
        let at = 2;
        while (at + 9 < n) {
            if (bytes[at] !== 0xFF) {
                at += 1;
                continue;
            }
            const marker = bytes[at + 1];
            if (marker === 0xFF) {
                at += 1;
                continue;
            }
            const length = view.getUint16(at + 2);
            const isFrame = marker >= 0xC0 && marker <= 0xCF && marker !== 0xC4 && marker !== 0xC8 && marker !== 0xCC;
            if (isFrame)
                return { width: view.getUint16(at + 7), height: view.getUint16(at + 5) };
            at += 2 + length;
        }
    }
    return null;
}

// The attributes that name a picture the program left out, or null.
function leftOutAttributes(bytes) {
    if (bytes.length > 256)
        return null;
    const text = new TextDecoder().decode(bytes);
    if (text.startsWith(LEFT_OUT_MARK))
        return { src: '', 'data-too-large': text.slice(LEFT_OUT_MARK.length) };
    if (text.startsWith(PAST_TOTAL_MARK))
        return { src: '', 'data-past-total': text.slice(PAST_TOTAL_MARK.length) };
    return null;
}

function bytesToBase64(bytes) {
    let text = '';
    for (let i = 0; i < bytes.length; i += 0x8000)
        text += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
    return btoa(text);
}

// mammoth's picture hook: small pictures go in as they are; large ones are scaled down first;
// ones whose decoding alone would take too much memory, and ones the program left out, are
// marked and named instead.
function convertPicture(image) {
    return image.readAsArrayBuffer().then((buffer) => {
        const bytes = new Uint8Array(buffer);
        const leftOut = leftOutAttributes(bytes);
        if (leftOut !== null)
            return leftOut;
        const size = pictureSize(bytes);
        const original = () => ({ src: 'data:' + image.contentType + ';base64,' + bytesToBase64(bytes) });
        if (!size || (size.width <= MAX_PICTURE_SIDE && size.height <= MAX_PICTURE_SIDE))
            return original();
        if (size.width * size.height > MAX_DECODED_PIXELS)
            return { src: '', 'data-too-large': size.width + '×' + size.height };
        const scale = Math.min(MAX_PICTURE_SIDE / size.width, MAX_PICTURE_SIDE / size.height);
        const width = Math.max(1, Math.round(size.width * scale));
        const height = Math.max(1, Math.round(size.height * scale));
        return createImageBitmap(new Blob([bytes], { type: image.contentType }),
            { resizeWidth: width, resizeHeight: height, resizeQuality: 'medium' }).then((bitmap) => {
            const canvas = document.createElement('canvas');
            canvas.width = width;
            canvas.height = height;
            canvas.getContext('2d').drawImage(bitmap, 0, 0);
            bitmap.close();
            const opaque = image.contentType === 'image/jpeg';
            const src = canvas.toDataURL(opaque ? 'image/jpeg' : 'image/png', 0.9);
            canvas.width = 0;
            canvas.height = 0;
            return { src: src };
        }, () => ({ src: '', 'data-too-large': size.width + '×' + size.height }));
    });
}

// A picture that was not shown says so in its place, and why: with its size when it was too
// large itself.
function nameRefusedPictures(container) {
    const tooLarge = document.getElementById('pictureTooLarge').textContent;
    const pastTotal = document.getElementById('picturesPastTotal').textContent;
    for (const img of Array.from(container.querySelectorAll('img[data-too-large], img[data-past-total]'))) {
        const note = document.createElement('span');
        note.className = 'refused-picture';
        note.textContent = img.hasAttribute('data-too-large') ? tooLarge.replace('%1', img.dataset.tooLarge) : pastTotal;
        img.replaceWith(note);
    }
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
    nameRefusedPictures(container);
    document.getElementById('failed').hidden = true;
    window.loadNotification.postMessage('converted:' + container.children.length);
}

function failed(reason) {
    doc().replaceChildren();
    document.getElementById('failed').hidden = false;
    window.loadNotification.postMessage('failed:' + reason);
}

function convert(arrayBuffer) {
    if (arrayBuffer.byteLength > MAX_DOCUMENT_BYTES) {
        failed('too large');
        return;
    }
    mammoth.convertToHtml({ arrayBuffer: arrayBuffer }, { convertImage: mammoth.images.imgElement(convertPicture) })
        .then((result) => show(result.value),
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
        event.target.value = '';
        if (file.size > MAX_DOCUMENT_BYTES) {
            failed('too large');
            return;
        }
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

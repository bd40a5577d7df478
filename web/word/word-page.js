// The Word viewer: converts the picked .docx to HTML in the page, lets the user mark blocks as
// question (green) or answer (yellow) text, and reports every marked or unmarked block on the
// "returnHtmlValue" channel. The converted HTML is sanitised before it is shown.
import mammoth from 'mammoth';
import mammothZip from 'mammoth/lib/zipfile.js';
import JSZip from 'jszip';
import DOMPurify from 'dompurify';

let mode = 'question';

// What the program lets the page take for one document (its query names them; these stand when
// the page is opened without them): the text the converter parses, in bytes and tags ("<"); what
// it converts, in elements and in characters (a long text costs the most to lay out); the
// pictures together, in bytes read and in pixels shown. The limits share one budget: a document
// takes of it the largest share its text takes of any of the text's limits (they grow together)
// plus the larger share its pictures take of theirs, and the two together may take no more than
// the whole, so that a document as large as one limit lets has nothing left for the others.
const query = new URLSearchParams(location.search);
function limitOf(name, fallback) {
    const value = Number(query.get(name));
    return Number.isFinite(value) && value > 0 ? value : fallback;
}
const limits = {
    parsedBytes: limitOf('parsedBytes', 16 * 1024 * 1024),
    parsedTags: limitOf('parsedTags', 600 * 1000),
    shownElements: limitOf('shownElements', 100 * 1000),
    shownCharacters: limitOf('shownCharacters', 4 * 1000 * 1000),
    picturesBytes: limitOf('picturesBytes', 128 * 1024 * 1024),
    picturesPixels: limitOf('picturesPixels', 400 * 1000 * 1000),
};

// A limit the document passed; the page names it when it refuses the document.
class LimitPassed extends Error {
    constructor(limit) {
        super('limit:' + limit);
        this.limit = limit;
    }
}

// What the conversion under way has taken so far.
let taken = null;

function freshTaken() {
    return { parsedBytes: 0, parsedTags: 0, shownElements: 0, shownCharacters: 0, picturesBytes: 0,
        picturesPixels: 0 };
}

// The share of the budget the text takes, and the share pictures of these bytes and pixels take.
function textShare() {
    return Math.max(taken.parsedBytes / limits.parsedBytes, taken.parsedTags / limits.parsedTags,
        taken.shownElements / limits.shownElements, taken.shownCharacters / limits.shownCharacters);
}

function picturesShare(bytes, pixels) {
    return Math.max(bytes / limits.picturesBytes, pixels / limits.picturesPixels);
}

// Whether pictures of these bytes and pixels in all fit in what the text leaves of the budget.
function picturesFit(bytes, pixels) {
    return textShare() + picturesShare(bytes, pixels) <= 1;
}

// Inflates one member a piece at a time; `take` sees each piece first and may end the read with
// an error (the rest is never inflated). The pieces come back in one array, or as they are when
// `whole` is false (a picture goes into a blob from its pieces, never copied whole here).
function inflate(member, take, whole = true) {
    return new Promise((resolve, reject) => {
        const pieces = [];
        let size = 0;
        let ended = false;
        const stream = member.internalStream('uint8array');
        stream.on('data', (piece) => {
            if (ended)
                return;
            const error = take(piece);
            if (error) {
                ended = true;
                stream.pause();
                reject(error);
                return;
            }
            pieces.push(piece);
            size += piece.length;
        }).on('error', (error) => {
            if (!ended) {
                ended = true;
                reject(error);
            }
        }).on('end', () => {
            if (ended)
                return;
            ended = true;
            if (!whole) {
                resolve(pieces);
                return;
            }
            const bytes = new Uint8Array(size);
            let at = 0;
            for (const piece of pieces) {
                bytes.set(piece, at);
                at += piece.length;
            }
            resolve(bytes);
        }).resume();
    });
}

// The converter reads every part it parses as text through here, and every picture as its
// pieces: the text is counted as it is inflated, so that a document is refused at the limit
// whichever parts hold it and whatever they are called. A picture past what the text and the
// pictures before it leave of the budget comes back as the mark that names it.
function countedDocument(zip) {
    const counts = taken;
    function readText(member) {
        return inflate(member, (piece) => {
            counts.parsedBytes += piece.length;
            for (let i = 0; i < piece.length; ++i)
                if (piece[i] === 0x3C)
                    counts.parsedTags += 1;
            if (counts.parsedBytes > limits.parsedBytes)
                return new LimitPassed('parsed-bytes');
            if (counts.parsedTags > limits.parsedTags)
                return new LimitPassed('parsed-tags');
            return null;
        });
    }
    function readPicture(member) {
        let bytes = 0;
        return inflate(member, (piece) => {
            bytes += piece.length;
            return picturesFit(counts.picturesBytes + bytes, counts.picturesPixels) ? null
                : new LimitPassed('pictures-bytes');
        }, false).then((pieces) => {
            counts.picturesBytes += bytes;
            return { pieces: pieces, bytes: bytes };
        }, (error) => {
            if (error instanceof LimitPassed)
                return { pieces: [new TextEncoder().encode(PAST_TOTAL_MARK)], bytes: 0 };
            throw error;
        });
    }
    return {
        exists: (name) => zip.file(name) !== null,
        read: (name, encoding) => {
            const member = zip.file(name);
            if (!member)
                return Promise.reject(new Error('no member ' + name));
            if (encoding)
                return readText(member).then((bytes) => new TextDecoder(encoding).decode(bytes));
            return readPicture(member);
        },
    };
}

// The converter opens the document through its zip module: it gets the counted one.
mammothZip.openArrayBuffer = (arrayBuffer) => JSZip.loadAsync(arrayBuffer).then(countedDocument);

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

// Reports go out in the order the blocks were clicked, each once its pictures are read.
let reporting = Promise.resolve();

function report(block) {
    const isList = block.tagName === 'UL' || block.tagName === 'OL';
    const items = isList ? Array.from(block.children).filter((c) => c.tagName === 'LI').map((li) => li.textContent) : [];
    const images = Array.from(block.querySelectorAll('img')).map((img) => img.getAttribute('src') || '');
    const message = {
        textContent: block.textContent,
        index: Array.prototype.indexOf.call(doc().children, block),
        listItems: items,
        backgroundColor: getComputedStyle(block).backgroundColor,
    };
    reporting = reporting.then(() => Promise.all(images.map(pictureData))).then((imageSrc) => {
        message.imageSrc = imageSrc;
        window.returnHtmlValue.postMessage(JSON.stringify(message));
    });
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

// The pictures shown, each a file of the page's own (a blob) rather than its bytes as text in the
// document: the converted document names each by a stand-in address, which the sanitiser lets
// through and the page swaps for the blob's address once sanitised; nothing else is ever shown
// from a blob. A picture out of view is not decoded. Each keeps what it took of the budget.
const pictures = new Map();
let pictureCount = 0;

function pictureFile(blob, bytes, pixels) {
    const stand = 'data:image/x-brilo-picture,' + (++pictureCount);
    pictures.set(stand, { blob: blob, url: URL.createObjectURL(blob), bytes: bytes, pixels: pixels });
    return { src: stand };
}

// The first bytes of a picture's pieces: enough for its header's size.
const HEAD_BYTES = 256 * 1024;

function headOf(pieces) {
    let size = 0;
    const taken = [];
    for (const piece of pieces) {
        if (size >= HEAD_BYTES)
            break;
        taken.push(piece);
        size += piece.length;
    }
    if (taken.length === 1)
        return taken[0];
    const head = new Uint8Array(size);
    let at = 0;
    for (const piece of taken) {
        head.set(piece, at);
        at += piece.length;
    }
    return head;
}

// The picture a block reports, as the card will hold it.
function pictureData(src) {
    const picture = Array.from(pictures.values()).find((p) => p.url === src);
    if (!picture)
        return Promise.resolve(src);
    return new Promise((resolve) => {
        const reader = new FileReader();
        reader.onload = () => resolve(String(reader.result));
        reader.onerror = () => resolve('');
        reader.readAsDataURL(picture.blob);
    });
}

// mammoth's picture hook: small pictures go in as they are; large ones are scaled down first;
// ones whose decoding alone would take too much memory, ones past what the pictures may take
// together, and ones the program left out, are marked and named instead.
function convertPicture(image) {
    return image.readAsArrayBuffer().then((read) => {
        const head = headOf(read.pieces);
        const leftOut = head.length === read.bytes || read.bytes === 0 ? leftOutAttributes(head) : null;
        if (leftOut !== null)
            return leftOut;
        const size = pictureSize(head);
        const dropped = (attributes) => {
            taken.picturesBytes -= read.bytes;
            return attributes;
        };
        if (size && size.width * size.height > MAX_DECODED_PIXELS)
            return dropped({ src: '', 'data-too-large': size.width + '×' + size.height });
        const scaled = size && (size.width > MAX_PICTURE_SIDE || size.height > MAX_PICTURE_SIDE);
        const scale = scaled ? Math.min(MAX_PICTURE_SIDE / size.width, MAX_PICTURE_SIDE / size.height) : 1;
        const width = size ? Math.max(1, Math.round(size.width * scale)) : 0;
        const height = size ? Math.max(1, Math.round(size.height * scale)) : 0;
        if (!picturesFit(taken.picturesBytes, taken.picturesPixels + width * height))
            return dropped({ src: '', 'data-past-total': '' });
        taken.picturesPixels += width * height;
        const original = new Blob(read.pieces, { type: image.contentType });
        read.pieces = null;
        if (!scaled)
            return pictureFile(original, read.bytes, width * height);
        return createImageBitmap(original,
            { resizeWidth: width, resizeHeight: height, resizeQuality: 'medium' }).then((bitmap) => {
            const canvas = document.createElement('canvas');
            canvas.width = width;
            canvas.height = height;
            canvas.getContext('2d').drawImage(bitmap, 0, 0);
            bitmap.close();
            const opaque = image.contentType === 'image/jpeg';
            return new Promise((resolve) => canvas.toBlob(resolve, opaque ? 'image/jpeg' : 'image/png', 0.9))
                .then((blob) => {
                    canvas.width = 0;
                    canvas.height = 0;
                    return blob ? pictureFile(blob, read.bytes, width * height)
                        : { src: '', 'data-too-large': size.width + '×' + size.height };
                });
        }, () => ({ src: '', 'data-too-large': size.width + '×' + size.height }));
    });
}

// Each picture's stand-in swapped for its blob, loaded when it comes into view; any other
// address a picture may hold is taken off. What the converted text takes of the budget is known
// only now: the pictures past what it leaves them, the last first, are let go and named.
function showPictures(container) {
    const shown = [];
    for (const img of Array.from(container.querySelectorAll('img[src]'))) {
        const picture = pictures.get(img.getAttribute('src'));
        if (!picture) {
            img.removeAttribute('src');
            continue;
        }
        shown.push({ img: img, picture: picture });
    }
    let bytes = shown.reduce((sum, p) => sum + p.picture.bytes, 0);
    let pixels = shown.reduce((sum, p) => sum + p.picture.pixels, 0);
    while (shown.length > 0 && !picturesFit(bytes, pixels)) {
        const last = shown.pop();
        bytes -= last.picture.bytes;
        pixels -= last.picture.pixels;
        URL.revokeObjectURL(last.picture.url);
        pictures.delete(last.img.getAttribute('src'));
        last.img.removeAttribute('src');
        last.img.setAttribute('data-past-total', '');
    }
    for (const { img, picture } of shown) {
        img.loading = 'lazy';
        img.src = picture.url;
    }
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

// Opening tags in converted HTML: the elements it makes.
function elementsIn(html) {
    let count = 0;
    for (let at = html.indexOf('<'); at >= 0; at = html.indexOf('<', at + 1))
        if (html.charCodeAt(at + 1) !== 0x2F)
            count += 1;
    return count;
}

// Tells the program once the document is laid out and drawn (or at once while the page is not
// in view, where nothing is drawn).
function notifyShown(message) {
    if (document.hidden) {
        window.loadNotification.postMessage(message);
        return;
    }
    requestAnimationFrame(() => setTimeout(() => window.loadNotification.postMessage(message), 0));
}

function show(html) {
    taken.shownCharacters = html.length;
    if (taken.shownCharacters > limits.shownCharacters) {
        failed('limit:shown-characters');
        return;
    }
    taken.shownElements = elementsIn(html);
    if (taken.shownElements > limits.shownElements) {
        failed('limit:shown-elements');
        return;
    }
    const clean = DOMPurify.sanitize(html, {
        RETURN_DOM_FRAGMENT: true,
        ALLOWED_URI_REGEXP: /^data:image\//i,
        FORBID_TAGS: ['style', 'form', 'input', 'button', 'textarea', 'select', 'iframe', 'object', 'embed', 'link',
            'meta', 'base', 'svg', 'math'],
        FORBID_ATTR: ['style', 'id', 'class', 'name'],
    });
    const container = doc();
    container.replaceChildren(clean);
    showPictures(container);
    nameRefusedPictures(container);
    document.getElementById('failed').hidden = true;
    // Laid out here, so that the message follows the work rather than comes before it.
    void container.offsetHeight;
    notifyShown('converted:' + container.children.length);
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
    taken = freshTaken();
    mammoth.convertToHtml({ arrayBuffer: arrayBuffer }, { convertImage: mammoth.images.imgElement(convertPicture) })
        .then((result) => show(result.value),
        (error) => failed(error instanceof LimitPassed ? error.message
            : String(error && error.message ? error.message : error)));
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

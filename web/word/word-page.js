// The Word viewer: converts the picked .docx to HTML in the page, lets the user mark blocks as
// question (green) or answer (yellow) text, and reports every marked or unmarked block on the
// "returnHtmlValue" channel. The converted HTML is sanitised before it is shown.
import mammoth from 'mammoth';
import mammothZip from 'mammoth/lib/zipfile.js';
import JSZip from 'jszip';
import DOMPurify from 'dompurify';

let mode = 'question';

// What the program lets the page take for one document (its query names them; these stand when
// the page is opened without them): the text it inflates for the converter, in bytes; what the
// converter parses of it once the properties it never shows are taken out, in bytes and tags
// ("<"); what it converts, in elements and in characters (a long text costs the most to lay out).
// The limits share one budget: a document takes of it the largest share its text takes of any
// of them (they grow together). Pictures take nothing of it: the program hands each over as a
// file of its own, loaded only near the view and decoded only when drawn.
const query = new URLSearchParams(location.search);
function limitOf(name, fallback) {
    const value = Number(query.get(name));
    return Number.isFinite(value) && value > 0 ? value : fallback;
}
const limits = {
    readBytes: limitOf('readBytes', 32 * 1024 * 1024),
    parsedBytes: limitOf('parsedBytes', 16 * 1024 * 1024),
    parsedTags: limitOf('parsedTags', 600 * 1000),
    shownElements: limitOf('shownElements', 55 * 1000),
    shownCharacters: limitOf('shownCharacters', 3 * 1000 * 1000),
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
    return { readBytes: 0, parsedBytes: 0, parsedTags: 0, shownElements: 0, shownCharacters: 0 };
}

// Inflates one member a piece at a time; `take` sees each piece first and may end the read with
// an error (the rest is never inflated). The pieces come back in one array.
function inflate(member, take) {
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

// Properties Word writes into every run and paragraph that the converter never shows (fonts,
// sizes, languages, proofing and layout hints), empty elements only: taken out of the markup
// before it is parsed, they cost nothing in the parsed tree, and an ordinary document is counted
// by what it shows.
const UNSHOWN_PROPERTIES = new RegExp('<w:(?:rFonts|sz|szCs|lang|bCs|iCs|kern|noProof|w|color|spacing|'
    + 'snapToGrid|widowControl|adjustRightInd|autoSpaceDE|autoSpaceDN|wordWrap|textAlignment|'
    + 'proofErr|lastRenderedPageBreak)(?:\\s[^<>]*)?\\/>', 'g');
const EMPTY_PROPERTIES = /<w:(rPr|pPr)(?:\s[^<>]*)?(?:\/>|>\s*<\/w:\1>)/g;

function parsedText(text) {
    // A paragraph's properties may hold its mark's run properties: emptied, then emptied itself.
    return text.replace(UNSHOWN_PROPERTIES, '').replace(EMPTY_PROPERTIES, '').replace(EMPTY_PROPERTIES, '');
}

function tagsIn(text) {
    let count = 0;
    for (let at = text.indexOf('<'); at >= 0; at = text.indexOf('<', at + 1))
        count += 1;
    return count;
}

// The converter reads every part it parses as text through here: the text is counted as it is
// inflated and again once the properties it never shows are out, so that a document is refused
// at the limit whichever parts hold it and whatever they are called. A picture comes as the
// program's mark that names its file (or why it was left out), never as its bytes.
function countedDocument(zip) {
    const counts = taken;
    function readText(member, encoding) {
        return inflate(member, (piece) => {
            counts.readBytes += piece.length;
            return counts.readBytes > limits.readBytes ? new LimitPassed('parsed-bytes') : null;
        }).then((bytes) => {
            const text = parsedText(new TextDecoder(encoding).decode(bytes));
            counts.parsedBytes += text.length;
            if (counts.parsedBytes > limits.parsedBytes)
                throw new LimitPassed('parsed-bytes');
            counts.parsedTags += tagsIn(text);
            if (counts.parsedTags > limits.parsedTags)
                throw new LimitPassed('parsed-tags');
            return text;
        });
    }
    function readPicture(member) {
        // What the program puts in a picture's place is a few hundred bytes at most.
        let bytes = 0;
        return inflate(member, (piece) => {
            bytes += piece.length;
            return bytes > 4096 ? new Error('a picture the program did not hand over') : null;
        });
    }
    return {
        exists: (name) => zip.file(name) !== null,
        read: (name, encoding) => {
            const member = zip.file(name);
            if (!member)
                return Promise.reject(new Error('no member ' + name));
            return encoding ? readText(member, encoding) : readPicture(member);
        },
    };
}

// The converter opens the document through its zip module: it gets the counted one.
mammothZip.openArrayBuffer = (arrayBuffer) => JSZip.loadAsync(arrayBuffer).then(countedDocument);

// Documents past this size are refused before they are read: the whole file and what the
// converter makes of it would sit in this page's memory.
const MAX_DOCUMENT_BYTES = 100 * 1024 * 1024;
// Pictures are shown as they are up to this many pixels (a photo of 4096 x 4096, 64 MB decoded
// while in view); larger ones are scaled down to this side before they are shown. The program
// leaves out the ones too large to decode at all.
const MAX_IN_VIEW_PIXELS = 16 * 1024 * 1024;
const MAX_PICTURE_SIDE = 2048;
// What the program puts in a picture's place: the file it handed the picture over in and its
// size ("<file>:<width>x<height>", 0x0 when its header does not say), or why it left it out
// followed by the picture's size: one too large itself, or one past what the pictures may take
// together.
const FILE_MARK = 'brilo:picture-file:';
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

// Reports go out in the order the blocks were clicked, each once its pictures are read. The
// program hears of each click at once ("reporting"), and of each report that could not be made
// ("unreported"), so that it can wait for the reports on their way before it makes cards.
let reporting = Promise.resolve();

function report(block) {
    const isList = block.tagName === 'UL' || block.tagName === 'OL';
    const items = isList ? Array.from(block.children).filter((c) => c.tagName === 'LI').map((li) => li.textContent) : [];
    const images = Array.from(block.querySelectorAll('img')).map((img) => img.dataset.picture || '');
    const message = {
        textContent: block.textContent,
        index: Array.prototype.indexOf.call(doc().children, block),
        listItems: items,
        backgroundColor: getComputedStyle(block).backgroundColor,
    };
    window.loadNotification.postMessage('reporting');
    reporting = reporting.then(() => Promise.all(images.map(pictureData))).then((imageSrc) => {
        message.imageSrc = imageSrc;
        window.returnHtmlValue.postMessage(JSON.stringify(message));
    }).catch(() => window.loadNotification.postMessage('unreported'));
}

// The pictures scaled down in the page, each a file of the page's own (a blob) by its address.
const scaledPictures = new Map();
// The pictures of the converted document by the stand-in address each has there: the
// sanitiser lets only those through, and the page swaps each for the picture's own address
// once sanitised. A picture out of view is not loaded.
const pictures = new Map();
let pictureCount = 0;

function standIn(url, size) {
    const stand = 'data:image/x-brilo-picture,' + (++pictureCount);
    pictures.set(stand, { url: url, size: size });
    return { src: stand };
}

// A file the program handed over, as a blob, or null.
function served(url) {
    return new Promise((resolve) => {
        const request = new XMLHttpRequest();
        request.open('GET', url);
        request.responseType = 'blob';
        request.onload = () => resolve((request.status === 200 || request.status === 0) && request.response
            ? request.response : null);
        request.onerror = () => resolve(null);
        request.send();
    });
}

// The picture a block reports, as the card will hold it.
function pictureData(src) {
    if (!src)
        return Promise.resolve('');
    const scaled = scaledPictures.get(src);
    return (scaled ? Promise.resolve(scaled) : served(src)).then((blob) => !blob ? '' : new Promise((resolve) => {
        const reader = new FileReader();
        reader.onload = () => resolve(String(reader.result));
        reader.onerror = () => resolve('');
        reader.readAsDataURL(blob);
    }));
}

// mammoth's picture hook: each picture is the program's mark, naming the file it is in; the
// page loads it when it comes near the view and it is decoded when drawn. The few too large to
// decode in view are scaled down first (a whole decode during the conversion); the ones the
// program left out are named instead.
function convertPicture(image) {
    return image.readAsArrayBuffer().then((bytes) => {
        const text = new TextDecoder().decode(bytes);
        if (text.startsWith(LEFT_OUT_MARK))
            return { src: '', 'data-too-large': text.slice(LEFT_OUT_MARK.length) };
        if (text.startsWith(PAST_TOTAL_MARK))
            return { src: '', 'data-past-total': text.slice(PAST_TOTAL_MARK.length) };
        if (!text.startsWith(FILE_MARK))
            return { src: '' };
        const [name, extent] = text.slice(FILE_MARK.length).split(':');
        const [width, height] = (extent || '').split('x').map(Number);
        const url = new URL(name, location.href).href;
        const size = width > 0 && height > 0 ? { width: width, height: height } : null;
        if (!size || width * height <= MAX_IN_VIEW_PIXELS)
            return standIn(url, size);
        const scale = Math.min(MAX_PICTURE_SIDE / width, MAX_PICTURE_SIDE / height);
        const shown = { width: Math.max(1, Math.round(width * scale)), height: Math.max(1, Math.round(height * scale)) };
        const refused = { src: '', 'data-too-large': width + '×' + height };
        return served(url).then((original) => !original ? refused : createImageBitmap(original,
            { resizeWidth: shown.width, resizeHeight: shown.height, resizeQuality: 'medium' }).then((bitmap) => {
            const canvas = document.createElement('canvas');
            canvas.width = shown.width;
            canvas.height = shown.height;
            canvas.getContext('2d').drawImage(bitmap, 0, 0);
            bitmap.close();
            const opaque = original.type === 'image/jpeg';
            return new Promise((resolve) => canvas.toBlob(resolve, opaque ? 'image/jpeg' : 'image/png', 0.9))
                .then((blob) => {
                    canvas.width = 0;
                    canvas.height = 0;
                    if (!blob)
                        return refused;
                    const address = URL.createObjectURL(blob);
                    scaledPictures.set(address, blob);
                    return standIn(address, shown);
                });
        }, () => refused));
    });
}

// Each picture's stand-in swapped for its own address, given when it comes near the view; any
// other address a picture may hold is taken off.
function showPictures(container) {
    for (const img of Array.from(container.querySelectorAll('img[src]'))) {
        const picture = pictures.get(img.getAttribute('src'));
        img.removeAttribute('src');
        if (!picture)
            continue;
        // Its block is laid out whole, at the picture's size, so that the pictures far from the
        // view are far from it and wait.
        topBlock(img).classList.add('with-pictures');
        if (picture.size) {
            img.width = picture.size.width;
            img.height = picture.size.height;
        }
        img.decoding = 'async';
        img.dataset.picture = picture.url;
        nearView().observe(img);
    }
    pictures.clear();
}

// Pictures get their address when they come near the view and give it up when they move far
// from it, so that the page holds only the pictures near the view; each is decoded when drawn.
let pictureObserver = null;

function nearView() {
    if (!pictureObserver) {
        pictureObserver = new IntersectionObserver((entries) => {
            for (const entry of entries) {
                // Only a picture whose size is set keeps its place without its address.
                if (entry.isIntersecting)
                    entry.target.src = entry.target.dataset.picture;
                else if (entry.target.hasAttribute('width'))
                    entry.target.removeAttribute('src');
            }
        }, { rootMargin: '800px 0px' });
    }
    return pictureObserver;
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
    if (pictureObserver)
        pictureObserver.disconnect();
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

// The card editor page: one contenteditable area per field of the note type, edited with the
// browser's own editing commands so that field HTML the user does not touch comes back exactly
// as it was handed in. The host calls the functions below; the page answers through the
// channels the host injects (window.<name>.postMessage).
(function () {
    'use strict';

    var fields = []; // {name, element, original, touched}
    var lastRange = null;
    var userParams = {};

    function post(channel, message) {
        var endpoint = window[channel];
        if (endpoint && typeof endpoint.postMessage === 'function') {
            endpoint.postMessage(typeof message === 'string' ? message : JSON.stringify(message));
        }
    }

    // Media are plain files beside the page: one path component, nothing that leaves it.
    function isMediaName(name) {
        name = String(name || '');
        return name.length > 0 && name.indexOf('/') < 0 && name.indexOf('\\') < 0 && name.charAt(0) !== '.'
            && !/[\u0000-\u001f]/.test(name);
    }

    function fieldOf(node) {
        for (var i = 0; i < fields.length; i++) {
            if (fields[i].element === node || fields[i].element.contains(node)) {
                return fields[i];
            }
        }
        return null;
    }

    function currentField() {
        var active = document.activeElement;
        var field = active ? fieldOf(active) : null;
        if (field) {
            return field;
        }
        if (lastRange) {
            field = fieldOf(lastRange.startContainer);
            if (field) {
                return field;
            }
        }
        return fields.length ? fields[0] : null;
    }

    function rememberSelection() {
        var selection = window.getSelection();
        if (selection && selection.rangeCount > 0 && fieldOf(selection.anchorNode)) {
            lastRange = selection.getRangeAt(0).cloneRange();
        }
    }

    // Puts the caret back where it was in the field last edited (a sheet of the host may have
    // taken the focus meanwhile), or at the end of the first field.
    function restoreSelection() {
        var field = currentField();
        if (!field) {
            return null;
        }
        field.element.focus();
        var selection = window.getSelection();
        if (lastRange && fieldOf(lastRange.startContainer) === field) {
            selection.removeAllRanges();
            selection.addRange(lastRange);
        } else if (!fieldOf(selection.anchorNode)) {
            var range = document.createRange();
            range.selectNodeContents(field.element);
            range.collapse(false);
            selection.removeAllRanges();
            selection.addRange(range);
        }
        return field;
    }

    function markTouched(field) {
        if (field) {
            field.touched = true;
        }
    }

    // Formulas show typeset while they are edited: TeX between \( \) or \[ \] inside one text
    // node becomes an atom the caret steps over, holding its source in data-tex. The stored HTML
    // keeps the TeX (see storedValue), so the card viewer and other devices see what they always did.
    var formulaPattern = /\\\(([\s\S]+?)\\\)|\\\[([\s\S]+?)\\\]/g;

    function formulaAtom(source, tex, display) {
        var atom = document.createElement('span');
        atom.className = 'lx-tex';
        atom.contentEditable = 'false';
        atom.setAttribute('data-tex', source);
        window.katex.render(tex, atom, { displayMode: display, throwOnError: false });
        return atom;
    }

    function typesetFormulas(root) {
        if (!root || typeof window.katex === 'undefined') {
            return;
        }
        var walker = document.createTreeWalker(root, NodeFilter.SHOW_TEXT, {
            acceptNode: function (node) {
                var parent = node.parentNode;
                if (parent && parent.closest && parent.closest('.lx-tex, script, style, textarea, code, pre')) {
                    return NodeFilter.FILTER_REJECT;
                }
                return /\\[\(\[]/.test(node.data) ? NodeFilter.FILTER_ACCEPT : NodeFilter.FILTER_SKIP;
            }
        });
        var found = [];
        while (walker.nextNode()) {
            found.push(walker.currentNode);
        }
        found.forEach(function (node) {
            var text = node.data;
            var pieces = [];
            var last = 0;
            var match;
            formulaPattern.lastIndex = 0;
            while ((match = formulaPattern.exec(text)) !== null) {
                var tex = match[1] !== undefined ? match[1] : match[2];
                // A cloze inside a formula stays as source: typeset, its marks would be hidden.
                if (/\{\{c\d+::/.test(tex)) {
                    continue;
                }
                if (match.index > last) {
                    pieces.push(document.createTextNode(text.slice(last, match.index)));
                }
                pieces.push(formulaAtom(match[0], tex, match[2] !== undefined));
                last = match.index + match[0].length;
            }
            if (!pieces.length) {
                return;
            }
            if (last < text.length) {
                pieces.push(document.createTextNode(text.slice(last)));
            }
            var parent = node.parentNode;
            pieces.forEach(function (piece) {
                parent.insertBefore(piece, node);
            });
            parent.removeChild(node);
        });
    }

    // The field's HTML with every typeset formula back as its TeX source.
    function sourceHtml(element) {
        if (!element.querySelector('.lx-tex')) {
            return element.innerHTML;
        }
        var copy = element.cloneNode(true);
        copy.querySelectorAll('.lx-tex').forEach(function (atom) {
            atom.parentNode.replaceChild(document.createTextNode(atom.getAttribute('data-tex') || ''), atom);
        });
        copy.normalize();
        return copy.innerHTML;
    }

    // A formula's wrapper holds nothing but its TeX: a caret left inside it (the browser leaves
    // it there after inserting the formula) goes just before or after the wrapper, so that what
    // comes next is stored beside the formula, not inside it.
    function caretOutOfFormula(field) {
        var selection = window.getSelection();
        if (!selection || !selection.rangeCount || !selection.isCollapsed) {
            return;
        }
        var range = selection.getRangeAt(0);
        var node = range.startContainer;
        var element = node.nodeType === Node.ELEMENT_NODE ? node : node.parentNode;
        var wrapper = element && element.closest ? element.closest('.lx-math') : null;
        if (!wrapper || !field.element.contains(wrapper)) {
            return;
        }
        var before = document.createRange();
        before.selectNodeContents(wrapper);
        before.setEnd(range.startContainer, range.startOffset);
        var atStart = before.toString() === '' && !before.cloneContents().querySelector('.lx-tex');
        var caret = document.createRange();
        if (atStart) {
            caret.setStartBefore(wrapper);
        } else {
            caret.setStartAfter(wrapper);
        }
        caret.collapse(true);
        selection.removeAllRanges();
        selection.addRange(caret);
    }

    // Whatever the browser put into a typeset formula's wrapper beside the formula (a table, a
    // picture) is moved out next to the wrapper, keeping its order and the caret in it.
    function liftOutOfFormulas(root) {
        var selection = window.getSelection();
        var range = selection && selection.rangeCount ? selection.getRangeAt(0) : null;
        var caret = range ? { node: range.startContainer, offset: range.startOffset } : null;
        var moved = false;
        root.querySelectorAll('.lx-math').forEach(function (wrapper) {
            var atom = wrapper.querySelector(':scope > .lx-tex');
            if (!atom) {
                return;
            }
            while (atom.previousSibling) {
                wrapper.parentNode.insertBefore(atom.previousSibling, wrapper);
                moved = true;
            }
            while (atom.nextSibling) {
                wrapper.parentNode.insertBefore(atom.nextSibling, wrapper.nextSibling);
                moved = true;
            }
        });
        if (moved && caret && root.contains(caret.node) && !(caret.node.closest && caret.node.closest('.lx-math'))
            && !(caret.node.parentNode && caret.node.parentNode.closest && caret.node.parentNode.closest('.lx-math'))) {
            var back = document.createRange();
            back.setStart(caret.node, caret.offset);
            back.collapse(true);
            selection.removeAllRanges();
            selection.addRange(back);
        }
    }

    function insertHtml(html) {
        var field = restoreSelection();
        if (!field) {
            return;
        }
        caretOutOfFormula(field);
        document.execCommand('insertHTML', false, html);
        typesetFormulas(field.element);
        liftOutOfFormulas(field.element);
        caretOutOfFormula(field);
        markTouched(field);
        rememberSelection();
        reportState();
    }

    function insertText(text) {
        var field = restoreSelection();
        if (!field) {
            return;
        }
        caretOutOfFormula(field);
        document.execCommand('insertText', false, String(text));
        markTouched(field);
        rememberSelection();
        reportState();
    }

    function commandState() {
        var state = {};
        var names = { bold: 'bold', italic: 'italic', underline: 'underline', strikeThrough: 'strikethrough',
            insertOrderedList: 'numberedList', insertUnorderedList: 'bulletedList', subscript: 'subscript',
            superscript: 'superscript' };
        Object.keys(names).forEach(function (name) {
            try {
                state[names[name]] = document.queryCommandState(name);
            } catch (e) {
                state[names[name]] = false;
            }
        });
        var selection = window.getSelection();
        var node = selection && selection.rangeCount ? selection.anchorNode : null;
        if (node && node.nodeType === Node.TEXT_NODE) {
            node = node.parentNode;
        }
        state.fontSize = node && node.nodeType === Node.ELEMENT_NODE && fieldOf(node)
            ? window.getComputedStyle(node).fontSize : '';
        var alignment = 'left';
        if (document.queryCommandState('justifyCenter')) {
            alignment = 'center';
        } else if (document.queryCommandState('justifyRight')) {
            alignment = 'right';
        } else if (document.queryCommandState('justifyFull')) {
            alignment = 'justify';
        }
        state.alignment = alignment;
        state.fontColor = document.queryCommandValue('foreColor') || '';
        state.fontBackgroundColor = document.queryCommandValue('backColor') || '';
        state.cover = false;
        return state;
    }

    var stateTimer = 0;
    function reportState() {
        if (stateTimer) {
            return;
        }
        stateTimer = window.setTimeout(function () {
            stateTimer = 0;
            post('ckeditor5CommandStatus', commandState());
        }, 50);
    }

    // The highest cloze number used in any field of the note.
    function highestCloze() {
        var highest = 0;
        var pattern = /\{\{c(\d+)::/g;
        fields.forEach(function (field) {
            var text = sourceHtml(field.element);
            var match;
            while ((match = pattern.exec(text)) !== null) {
                highest = Math.max(highest, parseInt(match[1], 10));
            }
        });
        return highest;
    }

    // Wraps the selection in a cloze {{cN::…}} with the next free number; without a selection
    // inserts an empty one with the caret inside.
    function makeCloze() {
        var field = restoreSelection();
        if (!field) {
            return;
        }
        var number = highestCloze() + 1;
        var selection = window.getSelection();
        var range = selection.rangeCount ? selection.getRangeAt(0) : null;
        var open = '{{c' + number + '::';
        if (range && !range.collapsed) {
            // The marks go in as text at both ends, so the selection keeps its own formatting.
            var start = range.cloneRange();
            start.collapse(true);
            var end = range.cloneRange();
            end.collapse(false);
            selection.removeAllRanges();
            selection.addRange(end);
            document.execCommand('insertText', false, '}}');
            selection.removeAllRanges();
            selection.addRange(start);
            document.execCommand('insertText', false, open);
        } else {
            document.execCommand('insertText', false, open + '}}');
            var after = window.getSelection();
            if (after.rangeCount) {
                var caret = after.getRangeAt(0);
                if (caret.startContainer.nodeType === Node.TEXT_NODE && caret.startOffset >= 2) {
                    caret.setStart(caret.startContainer, caret.startOffset - 2);
                    caret.collapse(true);
                    after.removeAllRanges();
                    after.addRange(caret);
                }
            }
        }
        markTouched(field);
        rememberSelection();
    }

    function onKeyDown(event) {
        if (!(event.ctrlKey || event.metaKey) || event.altKey) {
            return;
        }
        var key = (event.key || '').toLowerCase();
        if (key === 's') {
            event.preventDefault();
            post('handleKeyDownEvent', 'save');
        } else if (key === 't') {
            event.preventDefault();
            rememberSelection();
            post('handleImageUploadNotification', 'image');
        } else if (key === 'w') {
            event.preventDefault();
            makeCloze();
        }
    }

    function onPaste(event) {
        var items = event.clipboardData ? event.clipboardData.items : null;
        if (!items) {
            return;
        }
        for (var i = 0; i < items.length; i++) {
            if (items[i].kind === 'file' && /^image\//.test(items[i].type)) {
                var file = items[i].getAsFile();
                if (!file) {
                    continue;
                }
                event.preventDefault();
                rememberSelection();
                var reader = new FileReader();
                reader.onload = function () {
                    post('handlePastedFiles', { base64: String(reader.result) });
                };
                reader.readAsDataURL(file);
                return;
            }
        }
    }

    function buildFields(list) {
        var container = document.getElementById('fields');
        container.textContent = '';
        fields = [];
        lastRange = null;
        (list || []).forEach(function (item) {
            var box = document.createElement('div');
            box.className = 'lx-field';
            var label = document.createElement('div');
            label.className = 'lx-field-name';
            label.textContent = String(item.name || '');
            var body = document.createElement('div');
            body.className = 'lx-field-body';
            body.contentEditable = 'true';
            body.spellcheck = false;
            body.setAttribute('data-placeholder', String(item.placeholder || ''));
            var original = String(item.value || '');
            body.innerHTML = original;
            typesetFormulas(body);
            var field = { name: String(item.name || ''), element: body, original: original, touched: false };
            body.addEventListener('input', function () {
                field.touched = true;
                reportState();
            });
            box.appendChild(label);
            box.appendChild(body);
            container.appendChild(box);
            fields.push(field);
        });
    }

    // --- Functions the host calls ---

    window.userParamApp = function (params) {
        userParams = params || {};
    };

    window.passParametersApp = function (params) {
        params = params || {};
        document.body.setAttribute('data-tpl-id', String(params.tplId || ''));
        buildFields(params.data);
    };

    // The fields as the host stores them: an untouched field gives back exactly what it was
    // handed, a touched one the browser's serialisation of what the user made of it.
    function storedValue(field) {
        var value = field.touched ? sourceHtml(field.element) : field.original;
        if (field.touched && (value === '<br>' || value === '<div><br></div>')) {
            value = '';
        }
        return value;
    }

    window.onSavedH5 = function () {
        var data = fields.map(function (field) {
            return { name: field.name, value: storedValue(field) };
        });
        post('onSavedH5Back', 'saved');
        return JSON.stringify({ message: { data: data } });
    };

    // Whether a save would store anything other than what the page was handed; asks nothing of
    // the host.
    window.hasUnsavedChangesH5 = function () {
        return fields.some(function (field) {
            return storedValue(field) !== field.original;
        });
    };

    window.insertCustomImage = function (params) {
        var name = params && params.imageUrl;
        if (isMediaName(name)) {
            var image = document.createElement('img');
            image.setAttribute('src', name);
            insertNode(image);
        }
    };

    window.insertCustomAudio = function (params) {
        var name = params && params.audio;
        if (isMediaName(name)) {
            insertText('[sound:' + name + ']');
        }
    };

    window.insertCustomVideo = function (params) {
        var name = params && params.video;
        if (isMediaName(name)) {
            var video = document.createElement('video');
            video.setAttribute('src', name);
            video.setAttribute('controls', '');
            insertNode(video);
        }
    };

    // Only web and mail addresses become links; the node is built, not written as markup.
    function isLinkAddress(url) {
        return /^(https?:\/\/[^\s]+|mailto:[^\s]+)$/i.test(url);
    }

    function insertNode(node, after) {
        var holder = document.createElement('div');
        holder.appendChild(node);
        insertHtml(holder.innerHTML + (after || ''));
    }

    window.insertCustomLink = function (params) {
        var url = String((params && params.linkUrl) || '').trim();
        var text = String((params && params.linkText) || '').trim() || url;
        if (!isLinkAddress(url)) {
            return false;
        }
        var link = document.createElement('a');
        link.setAttribute('href', url);
        link.textContent = text;
        insertNode(link);
        return true;
    };

    window.insertHtmlContentView = function (params) {
        var id = String((params && params.card_id) || '');
        if (!/^[0-9]{1,19}$/.test(id)) {
            return false;
        }
        var link = document.createElement('span');
        link.className = 'qv-card';
        link.setAttribute('data-card-id', id);
        link.textContent = String((params && params.content) || '').replace(/[<>]/g, '');
        insertNode(link, '&nbsp;');
        return true;
    };

    window.insertHtmlView = function (params) {
        insertHtml(String((params && params.text) || ''));
    };

    window.insertCustomText = function (params) {
        insertText((params && params.text) || '');
    };

    var styleCommands = {
        bold: 'bold', italic: 'italic', underline: 'underline', strikethrough: 'strikeThrough',
        subscript: 'subscript', superscript: 'superscript', orderedList: 'insertOrderedList',
        numberedList: 'insertOrderedList',
        bulletedList: 'insertUnorderedList', fontColor: 'foreColor', fontBackgroundColor: 'backColor',
        removeFormat: 'removeFormat', undo: 'undo', redo: 'redo'
    };
    var alignCommands = { left: 'justifyLeft', center: 'justifyCenter', right: 'justifyRight', justify: 'justifyFull' };

    window.onStyleSet = function (params) {
        var style = String((params && params.style) || '');
        var value = params ? params.value : undefined;
        var field = restoreSelection();
        if (!field) {
            return false;
        }
        var done = false;
        if (style === 'insertTable') {
            caretOutOfFormula(field);
        }
        if (style === 'alignment') {
            done = alignCommands[value] ? document.execCommand(alignCommands[value], false, null) : false;
        } else if (style === 'fontSize') {
            document.execCommand('styleWithCSS', false, true);
            done = document.execCommand('fontSize', false, '7');
            // The browser writes size 7 as a keyword; the size asked for replaces it.
            field.element.querySelectorAll('span[style*="font-size: xxx-large"]').forEach(function (span) {
                span.style.fontSize = String(value);
            });
            document.execCommand('styleWithCSS', false, false);
        } else if (style === 'cover') {
            makeCloze();
            done = true;
        } else if (style === 'insertTable') {
            // As wide as the field with columns of equal width, so that an empty cell is a place to
            // click and type; the styles travel with the note to the card viewer.
            var table = document.createElement('table');
            table.setAttribute('border', '1');
            table.style.borderCollapse = 'collapse';
            table.style.width = '100%';
            table.style.tableLayout = 'fixed';
            for (var r = 0; r < 2; r++) {
                var row = table.insertRow();
                for (var c = 0; c < 2; c++) {
                    var cell = row.insertCell();
                    cell.style.padding = '4px 8px';
                    cell.style.height = '1.6em';
                    cell.style.verticalAlign = 'top';
                    cell.innerHTML = '<br>';
                }
            }
            var holder = document.createElement('div');
            holder.appendChild(table);
            done = document.execCommand('insertHTML', false, holder.innerHTML + '<br>');
            liftOutOfFormulas(field.element);
        } else if (styleCommands[style]) {
            done = document.execCommand(styleCommands[style], false, value === undefined ? null : String(value));
        }
        if (done) {
            markTouched(field);
        }
        rememberSelection();
        reportState();
        return done;
    };

    window.setCkeditorFirstPosition = function () {
        rememberSelection();
    };

    document.addEventListener('keydown', onKeyDown, true);
    document.addEventListener('paste', onPaste, true);
    document.addEventListener('selectionchange', function () {
        rememberSelection();
        reportState();
    });
    document.addEventListener('DOMContentLoaded', function () {
        post('loadNotification', 'loaded');
    });
})();

// Behaviour of the card page: replay buttons, hints, image and card-link taps.
// The message channels (AlertChannel, ImageChannel, QVCardChannel, SoundChannel) are given to the page by the
// program before this file runs.
(function () {
    'use strict';

    // Asks the program to play the named media file from its start: the program plays one sound
    // at a time, the side's own sound and every replay alike, so the page's audio elements stay
    // silent.
    window.playSound = function (name) {
        var players = document.getElementsByTagName('audio');
        for (var i = 0; i < players.length; i++) {
            players[i].pause();
        }
        if (window.SoundChannel && typeof name === 'string') {
            window.SoundChannel.postMessage(name);
        }
    };

    // Called after a hint is opened: gives the focus back so that keys reach the program.
    window._relinquishFocus = function () {
        var active = document.activeElement;
        if (active && active !== document.body && typeof active.blur === 'function') {
            active.blur();
        }
    };

    // A media name as written in the page, or null for images that are not files of the
    // user folder (data: and remote addresses, absolute paths).
    function mediaName(src) {
        if (!src || /^[a-zA-Z][a-zA-Z0-9+.-]*:/.test(src) || src.charAt(0) === '/' || src.charAt(0) === '#') {
            return null;
        }
        var name = src.split('#')[0].split('?')[0];
        try {
            name = decodeURIComponent(name);
        } catch (e) {
            // keep it as written
        }
        return name || null;
    }

    function onImageTap(image) {
        var current = mediaName(image.getAttribute('src'));
        if (current === null || !window.ImageChannel) {
            return;
        }
        var all = [];
        var images = document.getElementsByTagName('img');
        for (var i = 0; i < images.length; i++) {
            var name = mediaName(images[i].getAttribute('src'));
            if (name !== null) {
                all.push(name);
            }
        }
        window.ImageChannel.postMessage(JSON.stringify({ all: all, current: current }));
    }

    function onCardLinkTap(link) {
        if (!window.QVCardChannel) {
            return;
        }
        var ids = [];
        var links = document.querySelectorAll('span.qv-card[data-card-id]');
        for (var i = 0; i < links.length; i++) {
            ids.push(String(links[i].getAttribute('data-card-id')));
        }
        window.QVCardChannel.postMessage(JSON.stringify({
            card_Id: String(link.getAttribute('data-card-id')),
            all_Id: ids
        }));
    }

    document.addEventListener('click', function (event) {
        var target = event.target;
        if (!(target instanceof Element)) {
            return;
        }
        var link = target.closest('span.qv-card[data-card-id]');
        if (link) {
            event.preventDefault();
            onCardLinkTap(link);
            return;
        }
        if (target.tagName === 'IMG' && !target.closest('a')) {
            onImageTap(target);
        }
    });
})();

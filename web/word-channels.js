// The Word viewer page's message channels; follows page-channels.js, whose function it calls.
(['returnHtmlValue', 'loadNotification', 'onSavedH5Back', 'returnedContent']);

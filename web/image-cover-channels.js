// The picture cover editor's message channels; follows page-channels.js, whose function it calls.
(['loadNotification', 'imageCoverValue', 'handleImageCoverNotification', 'onSavedH5Back']);

// The editor page's message channels; follows page-channels.js, whose function it calls.
(['onSavedH5Back', 'handleKeyDownEvent', 'handleImageUploadNotification', 'handlePastedFiles',
    'handleImageCoverNotification', 'loadNotification', 'ckeditor5CommandStatus']);

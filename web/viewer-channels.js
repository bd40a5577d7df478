// The card page's message channels; follows page-channels.js, whose function it calls.
(['AlertChannel', 'ImageChannel', 'QVCardChannel', 'SoundChannel']);

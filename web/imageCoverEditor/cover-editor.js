// The picture cover editor: the user draws rectangles (covers) over one picture, moves,
// resizes and deletes them, and sends their geometry to the program on "imageCoverValue".
// Covers are kept in the picture's own pixels, whatever size it is shown at.
import Konva from 'konva/lib/Core';
import { Rect } from 'konva/lib/shapes/Rect';
import { Image as KonvaImage } from 'konva/lib/shapes/Image';
import { Transformer } from 'konva/lib/shapes/Transformer';

const MIN_SIZE = 4; // smaller drags are clicks, not covers
const COVER_FILL = '#F5A623';
const COVER_STROKE = '#C97D0E';

const texts = {
  cancel: '取消',
  remove: '删除',
  save: '完成',
  hint: '在图片上拖动画出遮挡，选中后可移动、缩放或删除',
  empty: '请先画出至少一个遮挡',
};

let stage = null;
let layer = null;
let group = null; // holds the picture and the covers, scaled to fit the stage
let transformer = null;
let picture = null; // { name, width, height }
let drawing = null; // { rect, x0, y0 } while the pointer draws a cover
let sent = false;

function post(channel, message) {
  if (window[channel]) window[channel].postMessage(message);
}

function clamp(value, low, high) {
  return Math.min(Math.max(value, low), high);
}

function covers() {
  return group ? group.find('.cover') : [];
}

function selected() {
  return transformer ? transformer.nodes()[0] || null : null;
}

function select(rect) {
  transformer.nodes(rect ? [rect] : []);
  document.getElementById('delete').disabled = !rect;
  layer.batchDraw();
}

// Keeps a cover inside the picture, with its scale folded into its size: the transformer
// resizes through scaleX/scaleY.
function normalise(rect) {
  let width = Math.abs(rect.width() * rect.scaleX());
  let height = Math.abs(rect.height() * rect.scaleY());
  let x = rect.scaleX() < 0 ? rect.x() - width : rect.x();
  let y = rect.scaleY() < 0 ? rect.y() - height : rect.y();
  width = Math.min(width, picture.width);
  height = Math.min(height, picture.height);
  x = clamp(x, 0, picture.width - width);
  y = clamp(y, 0, picture.height - height);
  rect.setAttrs({ x, y, width, height, scaleX: 1, scaleY: 1 });
}

function makeCover(x, y, width, height) {
  const rect = new Rect({
    name: 'cover', x, y, width, height,
    fill: COVER_FILL, stroke: COVER_STROKE, strokeWidth: 2, strokeScaleEnabled: false,
    draggable: true,
  });
  rect.on('dragend', () => { normalise(rect); layer.batchDraw(); });
  rect.on('transformend', () => { normalise(rect); transformer.forceUpdate(); layer.batchDraw(); });
  rect.on('mousedown touchstart', (event) => { event.cancelBubble = true; select(rect); });
  group.add(rect);
  return rect;
}

// Adds the cover spanned by two corners (picture pixels); a span too small to see is dropped.
function addCover(x0, y0, x1, y1) {
  const left = clamp(Math.min(x0, x1), 0, picture.width);
  const top = clamp(Math.min(y0, y1), 0, picture.height);
  const right = clamp(Math.max(x0, x1), 0, picture.width);
  const bottom = clamp(Math.max(y0, y1), 0, picture.height);
  if (right - left < MIN_SIZE || bottom - top < MIN_SIZE) return null;
  const rect = makeCover(left, top, right - left, bottom - top);
  select(rect);
  return rect;
}

function removeCover(rect) {
  if (!rect) return;
  if (selected() === rect) select(null);
  rect.destroy();
  layer.batchDraw();
}

function pointerInPicture() {
  const pointer = stage.getPointerPosition();
  return group.getAbsoluteTransform().copy().invert().point(pointer);
}

function fit() {
  if (!stage || !picture) return;
  const box = document.getElementById('stage');
  stage.size({ width: box.clientWidth, height: box.clientHeight });
  const margin = 16;
  const scale = Math.min((box.clientWidth - 2 * margin) / picture.width,
    (box.clientHeight - 2 * margin) / picture.height);
  const shown = scale > 0 ? scale : 1;
  group.setAttrs({
    scaleX: shown, scaleY: shown,
    x: (box.clientWidth - picture.width * shown) / 2,
    y: (box.clientHeight - picture.height * shown) / 2,
  });
  transformer.forceUpdate();
  layer.batchDraw();
}

function geometry() {
  if (!picture) return null;
  const round = (value) => Math.round(value * 100) / 100;
  return {
    image: picture.name,
    width: picture.width,
    height: picture.height,
    covers: covers().map((rect) => ({
      x: round(rect.x()), y: round(rect.y()), w: round(rect.width()), h: round(rect.height()),
    })),
  };
}

function save() {
  if (sent) return;
  const value = geometry();
  if (!value || value.covers.length === 0) {
    document.getElementById('hint').textContent = texts.empty;
    return;
  }
  post('imageCoverValue', JSON.stringify({ status: 1, value: JSON.stringify(value) }));
}

function cancel() {
  if (sent) return;
  sent = true;
  post('imageCoverValue', JSON.stringify({ status: 0, value: '' }));
}

function buildStage(image, name) {
  const box = document.getElementById('stage');
  if (stage) stage.destroy();
  picture = { name, width: image.naturalWidth, height: image.naturalHeight };
  stage = new Konva.Stage({ container: box, width: box.clientWidth, height: box.clientHeight });
  layer = new Konva.Layer();
  group = new Konva.Group();
  group.add(new KonvaImage({ image, width: picture.width, height: picture.height, name: 'picture' }));
  transformer = new Transformer({ rotateEnabled: false, keepRatio: false, ignoreStroke: true,
    flipEnabled: false, borderStroke: '#2196F3', anchorStroke: '#2196F3', anchorSize: 10 });
  layer.add(group);
  layer.add(transformer);
  stage.add(layer);

  stage.on('mousedown touchstart', (event) => {
    if (event.target !== stage && event.target.name() !== 'picture') return;
    select(null);
    const point = pointerInPicture();
    drawing = { x0: point.x, y0: point.y, rect: makeCover(point.x, point.y, 0, 0) };
    drawing.rect.draggable(false);
  });
  stage.on('mousemove touchmove', () => {
    if (!drawing) return;
    const point = pointerInPicture();
    drawing.rect.setAttrs({
      x: Math.min(drawing.x0, point.x), y: Math.min(drawing.y0, point.y),
      width: Math.abs(point.x - drawing.x0), height: Math.abs(point.y - drawing.y0),
    });
    layer.batchDraw();
  });
  const finish = () => {
    if (!drawing) return;
    const { rect, x0, y0 } = drawing;
    drawing = null;
    const point = pointerInPicture() || { x: x0, y: y0 };
    rect.destroy();
    addCover(x0, y0, point.x, point.y);
    layer.batchDraw();
  };
  stage.on('mouseup touchend', finish);
  fit();
}

// Called by the program once the page has loaded; the argument carries the page's texts.
window.passParametersApp = function (parameters) {
  if (parameters && typeof parameters === 'object' && parameters.texts) {
    for (const key of Object.keys(texts)) {
      if (typeof parameters.texts[key] === 'string') texts[key] = parameters.texts[key];
    }
  }
  document.getElementById('cancel').textContent = texts.cancel;
  document.getElementById('delete').textContent = texts.remove;
  document.getElementById('save').textContent = texts.save;
  document.getElementById('hint').textContent = texts.hint;
  return true;
};

// Shows the picture, addressed by its bare name beside this page.
window.insertCustomImage = function (argument) {
  const name = argument && typeof argument.imageUrl === 'string' ? argument.imageUrl : '';
  if (!name) return false;
  const image = new window.Image();
  image.onload = () => {
    buildStage(image, name);
    post('handleImageCoverNotification', 'ready');
  };
  image.onerror = () => post('handleImageCoverNotification', 'error');
  image.src = encodeURIComponent(name);
  return true;
};

// What the page's own controls do, also for the program's tests.
window.coverEditor = {
  ready: () => picture !== null && stage !== null,
  shownScale: () => (group ? group.scaleX() : 0),
  draw: (x0, y0, x1, y1) => addCover(x0, y0, x1, y1) !== null,
  select: (index) => { select(covers()[index] || null); return selected() !== null; },
  move: (index, x, y) => {
    const rect = covers()[index];
    if (!rect) return false;
    rect.position({ x, y });
    rect.fire('dragend');
    return true;
  },
  resize: (index, scaleX, scaleY) => {
    const rect = covers()[index];
    if (!rect) return false;
    rect.scale({ x: scaleX, y: scaleY });
    rect.fire('transformend');
    return true;
  },
  removeSelected: () => { removeCover(selected()); return true; },
  geometry,
  save: () => { save(); return true; },
  cancel: () => { cancel(); return true; },
};

window.addEventListener('resize', fit);
window.addEventListener('keydown', (event) => {
  if ((event.key === 'Delete' || event.key === 'Backspace') && selected()) {
    removeCover(selected());
    event.preventDefault();
  }
});
document.addEventListener('DOMContentLoaded', () => {
  document.getElementById('cancel').addEventListener('click', cancel);
  document.getElementById('delete').addEventListener('click', () => removeCover(selected()));
  document.getElementById('save').addEventListener('click', save);
  window.passParametersApp();
  post('loadNotification', 'loaded');
});

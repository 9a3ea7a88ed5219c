// Korvel stage: stands in for the two character controls inside a generated
// presentation page ("XALO.html").
//
// Browsers have neither control, and they no longer run <SCRIPT for=...
// event=...> handlers, so this runtime provides both: a global MSAgent
// control, one object per Tovik <object>, the event handlers bound from the
// page's own scripts, and a simple drawing of every character with speech
// and thought balloons. Every call that reaches the stage is logged as
// "KORVEL-STAGE {json}" so that a test can follow the presentation.
//
// It is injected into every frame when the document is created, before the
// page's scripts run. In a frame that is not a presentation page it stays
// invisible; a frame named "content" (the background pages) only logs which
// page it shows.
(function () {
  'use strict';

  if (document.__korvelStage) return;   // one runtime per document
  Object.defineProperty(document, '__korvelStage', { value: true });

  var LOG_PREFIX = 'KORVEL-STAGE ';
  var MS_CLASSID = 'clsid:d45fd31b-5c6e-11d1-9ec1-00c04fd7081f';
  var nativeSetTimeout = window.setTimeout;
  var nativeClearTimeout = window.clearTimeout;
  var nativeLog = console.log.bind(console);
  var nativeError = console.error.bind(console);

  // Base durations in milliseconds, before the speed setting divides them.
  var DURATION = {
    show: 300,
    hide: 300,
    msMove: 600,
    play: 900,
    balloonHold: 600,
    idleQuiet: 300
  };
  // Words a minute at speech rate 1; the reveal of a balloon follows it.
  var WORDS_PER_MINUTE = 150;
  // The speech rates a voice accepts, relative to its normal rate: the
  // browser's voices take 0.1 to 10, the system's synthesizers half to
  // double speed. A balloon without a voice reveals at the latter.
  var BROWSER_RATES = [0.1, 10];
  var SYSTEM_RATES = [0.5, 2];
  // Speech events that never come (no voices installed) must not stall the
  // presentation; these are real times, not scaled.
  var SPEECH_START_TIMEOUT = 2000;
  var SPEECH_END_TIMEOUT = 60000;
  var CONTENT_LOAD_TIMEOUT = 3000;
  // A page polling a variable that stays unset this long (real time) is
  // shown as waiting for it.
  var STALL_NOTICE_DELAY = 1500;

  // The editor colours its n-th agent (from 1) by the low three bits of n:
  // blue, green, cyan, red, magenta, yellow, white, black.
  function agentColor(n) {
    return '#' + [4, 2, 1].map(function (bit) { return n & bit ? 'ff' : '00'; }).join('');
  }

  // Dark or light lettering, whichever reads on that colour.
  function letteringOn(color) {
    var v = parseInt(color.slice(1), 16);
    var luminance = 0.299 * (v >> 16 & 255) + 0.587 * (v >> 8 & 255) + 0.114 * (v & 255);
    return luminance > 140 ? '#111' : '#fff';
  }

  // ---------------------------------------------------------------- basics

  function log(entry) {
    try {
      nativeLog(LOG_PREFIX + JSON.stringify(entry));
    } catch (e) { /* the console itself failed: nothing left to tell */ }
  }

  function report(what, error) {
    try {
      var detail = error && error.stack ? error.stack : String(error);
      nativeError(LOG_PREFIX + 'error in ' + what + ': ' + detail);
    } catch (e) { /* as above */ }
  }

  // Wraps a function of the stage so that nothing it does throws into the
  // page; `fallback` makes the value returned after a failure.
  function guard(what, fn, fallback) {
    return function () {
      try {
        return fn.apply(this, arguments);
      } catch (e) {
        report(what, e);
        return fallback ? fallback() : undefined;
      }
    };
  }

  // A setting of the window, or else of the top window, so that a test may
  // set it once for the whole frameset.
  function setting(name) {
    if (window[name] !== undefined) return window[name];
    try {
      return window.top[name];
    } catch (e) {
      return undefined;
    }
  }

  function speed() {
    var s = Number(setting('__korvelStageSpeed'));
    return s > 0 && isFinite(s) ? s : 1;
  }

  function scaled(ms) {
    return Math.max(0, Number(ms) || 0) / speed();
  }

  function muted() {
    return !!setting('__korvelStageMute');
  }

  function later(ms, fn) {
    return nativeSetTimeout.call(window, guard('timer', fn), scaled(ms));
  }

  function clamp(value, low, high) {
    return Math.min(high, Math.max(low, value));
  }

  function toInt(value) {
    var n = parseInt(value, 10);
    return isNaN(n) ? undefined : n;
  }

  function plainCaption(caption) {
    return String(caption === undefined ? '' : caption).replace(/&(.)/g, '$1');
  }

  // ------------------------------------------------------ activity and idle
  //
  // The presentation has ended once no request of the stage and no timer of
  // the page is pending and nothing happened for a quiet while.

  var activity = {
    started: false,
    idleLogged: false,
    counter: 0,
    requests: 0,
    timers: 0
  };

  function noteActivity() {
    activity.started = true;
    activity.counter++;
  }

  function isBusy() {
    return activity.requests > 0 || activity.timers > 0 || content.loading;
  }

  function checkIdle() {
    if (!stagePage || !activity.started || activity.idleLogged || isBusy()) return;
    var mark = activity.counter;
    nativeSetTimeout.call(window, guard('idle check', function () {
      if (activity.idleLogged || isBusy() || activity.counter !== mark) return;
      activity.idleLogged = true;
      log({ call: 'Idle' });
      presentationStopped();
    }), scaled(DURATION.idleQuiet));
  }

  // ------------------------------------------------------- the content frame
  //
  // The page changes the background with top.content.location.href and
  // then reads that page's variables. A sped-up stage would outrun the
  // loading page, so completions and page timers are held while a page
  // change is loading, as a real agent's slower animations would have.

  var content = {
    loading: false,
    held: [],
    watchdog: null,
    frame: null
  };

  function whenContentSettled(fn) {
    if (content.loading) content.held.push(fn);
    else fn();
  }

  function contentSettled() {
    if (!content.loading) return;
    content.loading = false;
    nativeClearTimeout.call(window, content.watchdog);
    var held = content.held;
    content.held = [];
    for (var i = 0; i < held.length; i++) {
      try {
        held[i]();
      } catch (e) {
        report('held step', e);
      }
    }
    checkIdle();
  }

  function contentFrameElement() {
    try {
      var win = window.top.content;
      return win && win.frameElement ? win.frameElement : null;
    } catch (e) {
      return null;   // another origin: nothing to wait for
    }
  }

  function watchContentFrame() {
    content.frame = contentFrameElement();
    if (content.frame) content.frame.addEventListener('load', guard('content load', contentSettled));
  }

  function contentChangeStarts() {
    if (!content.frame) return;
    noteActivity();
    content.loading = true;
    nativeClearTimeout.call(window, content.watchdog);
    content.watchdog = nativeSetTimeout.call(window, guard('content watchdog', contentSettled),
      CONTENT_LOAD_TIMEOUT);
  }

  // ---------------------------------------------------------------- requests

  var STATUS_COMPLETE = 0;
  var STATUS_FAILED = 1;
  var STATUS_PENDING = 2;
  var STATUS_IN_PROGRESS = 4;
  var nextRequestId = 1;

  function Request() {
    this.ID = nextRequestId++;
    this.Status = STATUS_PENDING;
  }

  function failedRequest() {
    var request = new Request();
    request.Status = STATUS_FAILED;
    return request;
  }

  // Handlers bound from the page's event scripts, per control object.
  var handlersOf = new WeakMap();

  function handlers(control) {
    var map = handlersOf.get(control);
    if (!map) {
      map = {};
      handlersOf.set(control, map);
    }
    return map;
  }

  function fire(control, eventName, argument) {
    var handler = handlers(control)[eventName];
    if (!handler) return;
    try {
      handler.call(window, argument);
    } catch (e) {
      report(eventName + ' handler', e);
    }
  }

  // ------------------------------------------------------------------ drawing

  var STYLE = [
    '#korvel-stage{position:fixed;left:0;top:0;width:0;height:0;overflow:visible;',
    'z-index:2147483000;font:13px/1.35 sans-serif;color:#111}',
    '.korvel-figure{position:fixed;left:0;top:0;display:none;opacity:0;',
    'transition-property:opacity,left,top;transition-duration:0ms}',
    '.korvel-figure.korvel-ghost{outline:2px dashed #c00;outline-offset:2px}',
    '.korvel-figure svg{display:block;width:100%;height:100%;overflow:visible}',
    '.korvel-figure svg,.korvel-head,.korvel-arm,.korvel-question{transform-box:fill-box}',
    '.korvel-figure.korvel-anim svg,.korvel-figure.korvel-anim .korvel-head,',
    '.korvel-figure.korvel-anim .korvel-arm,.korvel-figure.korvel-anim .korvel-question',
    '{animation-duration:var(--korvel-play,900ms);animation-timing-function:ease-in-out}',
    '.korvel-bounce svg{animation-name:korvel-bounce}',
    '@keyframes korvel-bounce{0%{transform:translateY(0)}30%{transform:translateY(-14%)}',
    '60%{transform:translateY(0)}80%{transform:translateY(-5%)}100%{transform:translateY(0)}}',
    '.korvel-jump svg{animation-name:korvel-jump}',
    '@keyframes korvel-jump{0%,100%{transform:translateY(0) scaleY(1)}15%{transform:translateY(0) scaleY(.85)}',
    '45%{transform:translateY(-45%) scaleY(1.05)}75%{transform:translateY(0) scaleY(.9)}}',
    '.korvel-bow svg{transform-origin:50% 100%;animation-name:korvel-bow}',
    '@keyframes korvel-bow{0%,100%{transform:rotate(0)}35%,65%{transform:rotate(38deg)}}',
    '.korvel-droop svg{transform-origin:50% 100%;animation-name:korvel-droop}',
    '@keyframes korvel-droop{0%,100%{transform:scaleY(1)}30%,80%{transform:scaleY(.78) translateY(6%)}}',
    '.korvel-droop .korvel-head{transform-origin:50% 100%;animation-name:korvel-droop-head}',
    '@keyframes korvel-droop-head{0%,100%{transform:rotate(0)}30%,80%{transform:rotate(18deg)}}',
    '.korvel-shake .korvel-head{transform-origin:50% 90%;animation-name:korvel-shake}',
    '@keyframes korvel-shake{0%,100%{transform:rotate(0)}15%,55%{transform:rotate(-16deg)}',
    '35%,75%{transform:rotate(16deg)}}',
    '.korvel-arm{transform-origin:0% 50%}',
    '.korvel-wave .korvel-arm-right{animation-name:korvel-wave}',
    '@keyframes korvel-wave{0%,100%{transform:rotate(0)}20%,60%{transform:rotate(-120deg)}',
    '40%,80%{transform:rotate(-80deg)}}',
    '.korvel-question{opacity:0;transform-origin:50% 100%}',
    '.korvel-ask .korvel-question{animation-name:korvel-ask}',
    '@keyframes korvel-ask{0%{opacity:0;transform:scale(.3)}20%,85%{opacity:1;transform:scale(1)}',
    '100%{opacity:0;transform:scale(1)}}',
    '.korvel-blink .korvel-eye{animation:korvel-blink 300ms 2}',
    '.korvel-eye{transform-box:fill-box;transform-origin:center}',
    '@keyframes korvel-blink{50%{transform:scaleY(.1)}}',
    '.korvel-mouth path{display:none}',
    '.korvel-face-happy .korvel-smile,.korvel-face-neutral .korvel-flat,',
    '.korvel-face-unhappy .korvel-frown{display:inline}',
    '.korvel-figure.korvel-talking .korvel-mouth{animation:korvel-talk 220ms infinite alternate}',
    '@keyframes korvel-talk{from{transform:scaleY(.3)}to{transform:scaleY(1.2)}}',
    '.korvel-mouth{transform-box:fill-box;transform-origin:center}',
    '.korvel-balloon{--korvel-shift:0px;--korvel-ink:#333;position:absolute;left:50%;bottom:100%;',
    'transform:translate(calc(-50% + var(--korvel-shift)),-12px);',
    'display:none;box-sizing:border-box;width:max-content;min-width:110px;max-width:220px;padding:6px 9px;background:#fffff4;',
    'border:3px solid var(--korvel-ink);border-radius:10px;box-shadow:2px 2px 4px rgba(0,0,0,.35);',
    'white-space:pre-wrap;text-align:left}',
    '.korvel-balloon.korvel-shown{display:block}',
    '.korvel-balloon.korvel-below{bottom:auto;top:100%;transform:translate(calc(-50% + var(--korvel-shift)),12px)}',
    '.korvel-balloon.korvel-speech::after{content:"";position:absolute;left:calc(50% - var(--korvel-shift));top:100%;',
    'border:8px solid transparent;border-top-color:var(--korvel-ink);margin-left:-8px}',
    '.korvel-balloon.korvel-speech.korvel-below::after{top:auto;bottom:100%;',
    'border-top-color:transparent;border-bottom-color:var(--korvel-ink)}',
    '.korvel-balloon.korvel-thought{border-radius:28px;border-style:dashed;background:#f4f8ff}',
    '.korvel-unrevealed{visibility:hidden}',
    '.korvel-puff{position:absolute;left:calc(50% - var(--korvel-shift));border:2px solid var(--korvel-ink);',
    'border-radius:50%;background:#f4f8ff}',
    '.korvel-puff.korvel-p1{width:12px;height:12px;top:100%;margin:3px 0 0 -6px}',
    '.korvel-puff.korvel-p2{width:7px;height:7px;top:100%;margin:18px 0 0 2px}',
    '.korvel-below .korvel-puff.korvel-p1{top:auto;bottom:100%;margin:0 0 3px -6px}',
    '.korvel-below .korvel-puff.korvel-p2{top:auto;bottom:100%;margin:0 0 18px 2px}',
    '.korvel-name{position:absolute;left:50%;top:100%;transform:translateX(-50%);margin-top:2px;',
    'padding:1px 7px;white-space:nowrap;font:bold 11px sans-serif;border-radius:8px;',
    'border:1px solid rgba(0,0,0,.5)}',
    '.korvel-caption{position:absolute;left:50%;top:100%;transform:translateX(-50%);margin-top:22px;',
    'display:none;padding:1px 6px;white-space:nowrap;font:italic 11px sans-serif;',
    'background:rgba(255,255,210,.95);border:1px solid #999;border-radius:3px}',
    '.korvel-caption.korvel-shown{display:block}',
    '.korvel-warning{position:absolute;left:50%;top:0;transform:translate(-50%,-100%);display:none;',
    'padding:2px 6px;white-space:nowrap;font:bold 11px sans-serif;color:#fff;background:#c00;border-radius:3px}',
    '.korvel-ghost .korvel-warning{display:block}',
    '.korvel-ghost .korvel-balloon{transform:translate(calc(-50% + var(--korvel-shift)),-30px)}',
    '.korvel-notices{position:fixed;left:6px;bottom:6px;max-width:calc(100% - 12px);display:flex;',
    'flex-direction:column;gap:4px;pointer-events:none}',
    '.korvel-notice{padding:4px 10px;font:bold 12px sans-serif;border-radius:4px;',
    'box-shadow:1px 1px 4px rgba(0,0,0,.3);background:#fff3c4;border:1px solid #b98d00;color:#5a4500}',
    '.korvel-notice.korvel-end{background:#e5f1e5;border-color:#3c8a3c;color:#1d4d1d}',
    '.korvel-notice.korvel-warn{background:#fde2e2;border-color:#c00;color:#800}',
    '.korvel-menu,.korvel-sheet{position:fixed;background:#f7f7f7;border:1px solid #777;',
    'box-shadow:2px 2px 6px rgba(0,0,0,.3);font:12px sans-serif}',
    '.korvel-menu div{padding:4px 14px;cursor:default}',
    '.korvel-menu div:hover{background:#3b7dd8;color:#fff}',
    '.korvel-sheet{right:0;top:0;bottom:0;width:240px;box-sizing:border-box;padding:10px;overflow:auto}',
    '.korvel-sheet.korvel-collapsed{width:24px;padding:0;overflow:hidden;cursor:pointer}',
    '.korvel-sheet.korvel-collapsed>*{display:none}',
    '.korvel-sheet .korvel-tab{display:none}',
    '.korvel-sheet.korvel-collapsed .korvel-tab{display:block;writing-mode:vertical-rl;padding:8px 4px;',
    'font-weight:bold;white-space:nowrap}',
    '.korvel-sheet h3{margin:0 0 8px;font-size:13px}',
    '.korvel-sheet table{border-collapse:collapse;margin-bottom:8px}',
    '.korvel-sheet td{padding:2px 8px 2px 0}',
    '.korvel-sheet button{margin-right:6px}'
  ].join('');

  var overlay = null;

  function el(tag, className, parent) {
    var node = document.createElement(tag);
    if (className) node.className = className;
    if (parent) parent.appendChild(node);
    return node;
  }

  function ensureOverlay() {
    if (overlay) return overlay;
    var host = document.body || document.documentElement;
    var style = el('style', '', document.head || host);
    style.textContent = STYLE;
    overlay = el('div', '', host);
    overlay.id = 'korvel-stage';
    document.addEventListener('mousedown', guard('menu close', closeMenuOutside), true);
    return overlay;
  }

  var SVG_NS = 'http://www.w3.org/2000/svg';

  function svgNode(tag, attributes, parent) {
    var node = document.createElementNS(SVG_NS, tag);
    for (var name in attributes) node.setAttribute(name, attributes[name]);
    parent.appendChild(node);
    return node;
  }

  // A round figure: body with two arms, a head with eyes and a mouth that
  // moves while talking and shows the mood, and a question mark above it
  // for puzzled moments.
  function drawFigure(parent, color) {
    var svg = svgNode('svg', { viewBox: '0 0 100 130', preserveAspectRatio: 'xMidYMax meet' }, parent);
    var stroke = { stroke: '#222', 'stroke-width': 2 };
    var arm = function (side, x) {
      var attributes = { 'class': 'korvel-arm korvel-arm-' + side, x: x, y: 84, width: 22, height: 9, rx: 4.5,
        fill: color };
      for (var key in stroke) attributes[key] = stroke[key];
      var node = svgNode('rect', attributes, svg);
      if (side === 'left') node.style.transformOrigin = '100% 50%';
      return node;
    };
    arm('left', 0);
    arm('right', 78);
    svgNode('ellipse', { cx: 50, cy: 98, rx: 31, ry: 31, fill: color, stroke: '#222', 'stroke-width': 2 }, svg);
    var head = svgNode('g', { 'class': 'korvel-head' }, svg);
    svgNode('circle', { cx: 50, cy: 42, r: 27, fill: color, stroke: '#222', 'stroke-width': 2 }, head);
    svgNode('circle', { cx: 50, cy: 42, r: 21, fill: '#fff', opacity: 0.35 }, head);
    [39, 61].forEach(function (cx) {
      var eye = svgNode('g', { 'class': 'korvel-eye' }, head);
      svgNode('circle', { cx: cx, cy: 38, r: 6.5, fill: '#fff', stroke: '#222', 'stroke-width': 1.5 }, eye);
      svgNode('circle', { cx: cx + 1, cy: 39, r: 3, fill: '#222' }, eye);
    });
    var mouth = svgNode('g', { 'class': 'korvel-mouth' }, head);
    var lips = { fill: 'none', stroke: '#622', 'stroke-width': 3.5, 'stroke-linecap': 'round' };
    var path = function (className, d) {
      var attributes = { 'class': className, d: d };
      for (var key in lips) attributes[key] = lips[key];
      svgNode('path', attributes, mouth);
    };
    path('korvel-smile', 'M40 53 Q50 63 60 53');
    path('korvel-flat', 'M41 56 L59 56');
    path('korvel-frown', 'M40 60 Q50 51 60 60');
    var question = svgNode('text', { 'class': 'korvel-question', x: 74, y: 14, 'font-size': 30,
      'font-weight': 'bold', fill: '#222', 'font-family': 'sans-serif' }, svg);
    question.textContent = '?';
    return svg;
  }

  // --------------------------------------------------------------- actors
  //
  // One drawn character. Its requests run one after another, as a
  // character control queues them; each completes through the handler of
  // the control that owns the character. Every character has a queue of
  // its own, so characters in parallel branches keep their own time.

  var actors = [];
  // The agents' ids in the order the page loads them, which is the order
  // of the script's agent list and so of their colours in the editor.
  var agentOrder = [];

  function Actor(name, system, control, width, height) {
    this.name = String(name);
    this.system = system;
    this.control = control;
    this.color = null;
    this.width = width;
    this.height = height;
    this.x = 0;
    this.y = 0;
    this.visible = false;
    this.voiceId = '';
    this.commands = [];
    this.queue = [];
    this.busy = false;
    this.node = null;
    actors.push(this);
  }

  Actor.prototype.log = function (call, details) {
    var entry = { agent: this.name, call: call };
    for (var key in details) entry[key] = details[key];
    log(entry);
  };

  Actor.prototype.element = function () {
    if (this.node) return this.node;
    var position = agentOrder.indexOf(this.name);
    this.color = agentColor(position >= 0 ? position + 1 : actors.indexOf(this) + 1);
    var node = el('div', 'korvel-figure korvel-face-neutral', ensureOverlay());
    node.title = this.name;
    drawFigure(node, this.color);
    var tag = el('div', 'korvel-name', node);
    tag.textContent = this.name;
    tag.style.background = this.color;
    tag.style.color = letteringOn(this.color);
    this.warning = el('div', 'korvel-warning', node);
    this.balloon = el('div', 'korvel-balloon', node);
    this.balloon.style.setProperty('--korvel-ink', this.color);
    this.balloonText = el('span', '', this.balloon);
    this.caption = el('div', 'korvel-caption', node);
    node.addEventListener('contextmenu', guard('context menu', this.openMenu.bind(this)));
    this.node = node;
    this.place(0);
    return node;
  };

  Actor.prototype.place = function (ms) {
    var node = this.element();
    var width = this.width;
    var height = this.height;
    // The characters were meant to float over the whole screen; here they
    // are kept inside the stage area so that they stay visible.
    var left = clamp(this.x, 0, Math.max(0, stageWidth() - width));
    var top = clamp(this.y, 0, Math.max(0, window.innerHeight - height));
    node.style.width = width + 'px';
    node.style.height = height + 'px';
    node.style.transitionDuration = '0ms,' + scaled(ms) + 'ms,' + scaled(ms) + 'ms';
    node.style.left = left + 'px';
    node.style.top = top + 'px';
  };

  // Keeps the balloon inside the stage frame: above the figure when there is
  // room, else below it, and shifted sideways off the frame's edges, with
  // its tail or puffs still pointing at the figure.
  var BALLOON_GAP = 12;
  var BALLOON_MARGIN = 4;

  Actor.prototype.fitBalloon = function () {
    var balloon = this.balloon;
    var room = Math.max(0, window.innerWidth - 2 * BALLOON_MARGIN);
    balloon.style.maxWidth = Math.min(220, room) + 'px';
    balloon.style.minWidth = Math.min(110, room) + 'px';
    balloon.style.setProperty('--korvel-shift', '0px');
    var figure = this.node.getBoundingClientRect();
    var height = balloon.getBoundingClientRect().height;
    var fitsAbove = figure.top - BALLOON_GAP - height >= 0;
    var fitsBelow = figure.bottom + BALLOON_GAP + height <= window.innerHeight;
    balloon.classList.toggle('korvel-below', !fitsAbove && (fitsBelow || figure.top < window.innerHeight - figure.bottom));
    var box = balloon.getBoundingClientRect();
    var shift = 0;
    if (box.left < BALLOON_MARGIN) shift = BALLOON_MARGIN - box.left;
    else if (box.right > window.innerWidth - BALLOON_MARGIN) shift = window.innerWidth - BALLOON_MARGIN - box.right;
    balloon.style.setProperty('--korvel-shift', shift + 'px');
  };

  Actor.prototype.enqueue = function (perform) {
    var request = new Request();
    activity.requests++;
    noteActivity();
    this.queue.push({ request: request, perform: perform });
    this.pump();
    return request;
  };

  Actor.prototype.pump = function () {
    if (this.busy || this.queue.length === 0) return;
    var job = this.queue.shift();
    var self = this;
    var finished = false;
    this.busy = true;
    job.request.Status = STATUS_IN_PROGRESS;
    var done = function () {
      if (finished) return;
      finished = true;
      whenContentSettled(function () { self.complete(job.request); });
    };
    try {
      job.perform.call(this, done);
    } catch (e) {
      report(this.name + ' request', e);
      later(0, done);
    }
  };

  Actor.prototype.complete = function (request) {
    request.Status = STATUS_COMPLETE;
    activity.requests--;
    noteActivity();
    this.busy = false;
    fire(this.control, 'RequestComplete', request);
    this.pump();
    checkIdle();
  };

  // Shows the figure; with `instant` it is there at once, without a fade.
  Actor.prototype.show = function (instant, done) {
    var node = this.element();
    this.visible = true;
    this.place(0);
    node.classList.remove('korvel-ghost');
    node.style.display = 'block';
    void node.offsetWidth;   // start the fade from the hidden state
    node.style.transitionDuration = (instant ? 0 : scaled(DURATION.show)) + 'ms,0ms,0ms';
    node.style.opacity = '1';
    if (instant) later(0, done);
    else later(DURATION.show, done);
  };

  Actor.prototype.hide = function (done) {
    var node = this.element();
    var self = this;
    node.style.transitionDuration = scaled(DURATION.hide) + 'ms,0ms,0ms';
    node.style.opacity = '0';
    later(DURATION.hide, function () {
      self.visible = false;
      node.style.display = 'none';
      done();
    });
  };

  // A figure that is not shown but is asked to speak, think or play still
  // does it, half transparent and marked, so that the author sees the
  // missing Show rather than a presentation that seems to skip a step.
  // Returns what puts it back out of sight.
  Actor.prototype.appearAsGhost = function (what) {
    var node = this.element();
    if (this.visible) return function () {};
    var message = this.name + ' is hidden but was asked to ' + what;
    this.log('Warning', { text: message });
    showNotice(message, 'warn');
    this.warning.textContent = 'hidden';
    node.classList.add('korvel-ghost');
    node.style.transitionDuration = '0ms,0ms,0ms';
    node.style.display = 'block';
    node.style.opacity = '0.45';
    var self = this;
    return function () {
      if (self.visible) return;
      node.classList.remove('korvel-ghost');
      node.style.opacity = '0';
      node.style.display = 'none';
    };
  };

  Actor.prototype.moveTo = function (x, y, ms, done) {
    this.x = Number(x) || 0;
    this.y = Number(y) || 0;
    var duration = this.visible ? ms : 0;
    this.place(duration);
    later(duration, done);
  };

  // The animation a name of the data files stands for, found by its
  // words; a name matching none bounces. Each also sets the face.
  var GESTURES = [
    { gesture: 'wave', face: 'happy', words: /wave|greet|hello|goodbye|congratulate|announce|getattention/ },
    { gesture: 'bow', face: 'happy', words: /bow|acknowledge|proud|pride/ },
    { gesture: 'jump', face: 'happy', words: /jump|happy|pleased|joy|surprise|alert|excite/ },
    { gesture: 'droop', face: 'unhappy', words: /droop|sad|afraid|fear|sorry|tired/ },
    { gesture: 'shake', face: 'unhappy', words: /shake|decline|angry|anger|disgust|refuse|no\b/ },
    { gesture: 'ask', face: 'neutral', words: /confus|think|uncertain|search|question|wonder/ },
    { gesture: 'blink', face: 'neutral', words: /blink|idle|neutral|rest/ }
  ];

  function gestureOf(animation) {
    var name = String(animation).toLowerCase();
    for (var i = 0; i < GESTURES.length; i++) {
      if (GESTURES[i].words.test(name)) return GESTURES[i];
    }
    return { gesture: 'bounce', face: null };
  }

  Actor.prototype.setFace = function (face) {
    if (!face) return;
    var node = this.element();
    node.classList.remove('korvel-face-happy', 'korvel-face-neutral', 'korvel-face-unhappy');
    node.classList.add('korvel-face-' + face);
  };

  Actor.prototype.play = function (animation, done) {
    var node = this.element();
    var restore = this.appearAsGhost('play ' + animation);
    var caption = this.caption;
    var gesture = gestureOf(animation);
    var className = 'korvel-' + gesture.gesture;
    this.setFace(gesture.face);
    caption.textContent = animation;
    caption.classList.add('korvel-shown');
    node.classList.remove('korvel-anim', this.lastGesture);
    void node.offsetWidth;   // restart the animation
    node.style.setProperty('--korvel-play', scaled(DURATION.play) + 'ms');
    node.classList.add('korvel-anim', className);
    this.lastGesture = className;
    this.log('Gesture', { animation: String(animation), gesture: gesture.gesture });
    later(DURATION.play, function () {
      caption.classList.remove('korvel-shown');
      node.classList.remove('korvel-anim', className);
      restore();
      done();
    });
  };

  // Fills the balloon with every word of the sentence, each hidden until
  // its turn, so that the balloon has its final size and place from the
  // first word on.
  Actor.prototype.layOutBalloon = function (segments, kind) {
    var balloon = this.balloon;
    var text = this.balloonText;
    balloon.className = 'korvel-balloon korvel-shown korvel-' + kind;
    text.textContent = '';
    while (balloon.childNodes.length > 1) balloon.removeChild(balloon.lastChild);
    if (kind === 'thought') {
      el('span', 'korvel-puff korvel-p1', balloon);
      el('span', 'korvel-puff korvel-p2', balloon);
    }
    segments.forEach(function (segment) {
      segment.words = [];
      segment.shown.split(/(\s+)/).forEach(function (part) {
        if (!part) return;
        var isWord = /\S/.test(part);
        var span = el('span', isWord ? 'korvel-unrevealed' : '', text);
        span.textContent = part;
        if (isWord) segment.words.push(span);
      });
    });
    this.fitBalloon();
  };

  // Shows a balloon whose words appear one by one at the speaking rate,
  // each part of the sentence followed by its pause, and speaks each part
  // when it has a voice. The request is done once the last word has been
  // read and the last utterance has ended, whichever comes later.
  Actor.prototype.say = function (segments, kind, done) {
    var self = this;
    whenBridgeSettled(guard('say', function () { self.sayNow(segments, kind, done); }));
  };

  Actor.prototype.sayNow = function (segments, kind, done) {
    var node = this.element();
    var self = this;
    var restore = this.appearAsGhost(kind === 'thought' ? 'think' : 'speak');
    var channel = kind === 'thought' || muted() ? null : speechChannel();
    var rates = channel === 'browser' ? BROWSER_RATES : SYSTEM_RATES;
    segments.forEach(function (segment) {
      if (segment.voice) segment.voice.rate = clamp(Number(segment.voice.rate) || 1, rates[0], rates[1]);
    });
    this.layOutBalloon(segments, kind);
    var finish = function () {
      self.balloon.classList.remove('korvel-shown');
      node.classList.remove('korvel-talking');
      restore();
      done();
    };
    var index = 0;
    var next = function () {
      var segment = segments[index++];
      var last = index === segments.length;
      var pending = 2;
      var partDone = function () {
        if (--pending > 0) return;
        later(segment.pause, last ? finish : next);
      };
      var rate = segment.voice ? segment.voice.rate : 1;
      var interval = 60000 / (WORDS_PER_MINUTE * rate);
      self.log('Reveal', { words: segment.words.length, interval: Math.round(interval), pause: segment.pause });
      var revealed = 0;
      var reveal = function (count) {
        while (revealed < Math.min(count, segment.words.length)) {
          segment.words[revealed++].classList.remove('korvel-unrevealed');
        }
      };
      var tick = function () {
        reveal(revealed + 1);
        if (revealed < segment.words.length) later(interval, tick);
        else later(last ? DURATION.balloonHold : 0, partDone);
      };
      if (segment.words.length > 0) tick();
      else later(last ? DURATION.balloonHold : 0, partDone);
      if (channel && segment.voice && segment.spoken.trim()) {
        node.classList.add('korvel-talking');
        speakAloud(channel, segment.spoken.trim(), segment.voice, self, function (spokenChars) {
          reveal(wordsIn(segment.spoken.slice(0, spokenChars)));
        }, function () {
          node.classList.remove('korvel-talking');
          partDone();
        });
      } else {
        partDone();
      }
    };
    next();
  };

  function wordsIn(text) {
    var words = String(text).match(/\S+/g);
    return words ? words.length : 0;
  }

  Actor.prototype.openMenu = function (event) {
    if (this.commands.length === 0) return;
    event.preventDefault();
    closeMenu();
    var menu = el('div', 'korvel-menu', ensureOverlay());
    var self = this;
    this.commands.forEach(function (command) {
      var item = el('div', '', menu);
      item.textContent = plainCaption(command.Caption);
      item.addEventListener('click', guard('command', function () {
        closeMenu();
        self.log('Command', { name: command.Name });
        fire(self.control, 'Command', {
          Name: command.Name,
          CharacterID: self.name,
          Voice: command.Voice,
          Confidence: 100,
          Count: 1
        });
      }));
    });
    menu.style.left = event.clientX + 'px';
    menu.style.top = event.clientY + 'px';
    openMenuNode = menu;
  };

  var openMenuNode = null;

  function closeMenu() {
    if (openMenuNode && openMenuNode.parentNode) openMenuNode.parentNode.removeChild(openMenuNode);
    openMenuNode = null;
  }

  function closeMenuOutside(event) {
    if (openMenuNode && !openMenuNode.contains(event.target)) closeMenu();
  }

  // ----------------------------------------------------------------- speech
  //
  // Speech goes to the browser's own voices where it has some. Most Linux
  // desktops give the browser none; there the editor's preview offers the
  // system's synthesizer over its bridge. A page shown elsewhere still
  // hands its speech to the browser, which may stay silent: the watchdogs
  // keep the presentation going.

  function browserVoices() {
    try {
      return window.speechSynthesis ? window.speechSynthesis.getVoices() || [] : [];
    } catch (e) {
      return [];
    }
  }

  function browserCanSpeak() {
    return !!window.speechSynthesis && typeof window.SpeechSynthesisUtterance === 'function';
  }

  function bridgeObjects() {
    try {
      var bridge = window.top.__korvelBridge;
      return bridge && bridge.objects ? bridge.objects : null;
    } catch (e) {
      return null;
    }
  }

  // Runs `fn` once the editor's bridge is open, or at once where there is
  // none or it does not open in time.
  var BRIDGE_OPEN_TIMEOUT = 2000;

  function whenBridgeSettled(fn) {
    var hub;
    try {
      hub = window.top.__korvelBridge;
    } catch (e) {
      hub = null;
    }
    if (!hub || !hub.opening || hub.objects) {
      fn();
      return;
    }
    var ran = false;
    var once = function () {
      if (ran) return;
      ran = true;
      fn();
    };
    hub.whenReady(once);
    nativeSetTimeout.call(window, once, BRIDGE_OPEN_TIMEOUT);
  }

  // 'browser' or 'system', or null for silence.
  function speechChannel() {
    if (browserCanSpeak() && browserVoices().length > 0) return 'browser';
    var objects = bridgeObjects();
    if (objects && objects.speech) return 'system';
    return browserCanSpeak() ? 'browser' : null;
  }

  function pickVoice(voiceId) {
    if (!voiceId) return null;
    var voices = browserVoices();
    var wanted = String(voiceId).toLowerCase();
    for (var i = 0; i < voices.length; i++) {
      if (voices[i].voiceURI.toLowerCase() === wanted || voices[i].name.toLowerCase() === wanted) {
        return voices[i];
      }
    }
    return null;
  }

  // The browser speaks one utterance after another, whoever asked: an
  // utterance waiting behind another has not failed to start, so only the
  // one in front is timed.
  var browserQueue = [];

  function timeFrontUtterance() {
    if (browserQueue.length > 0) browserQueue[0].arm();
  }

  function speakInBrowser(text, voice, actor, onWord, finish) {
    var entry = { watchdog: null, settled: false };
    var end = function () {
      if (entry.settled) return;
      entry.settled = true;
      nativeClearTimeout.call(window, entry.watchdog);
      var index = browserQueue.indexOf(entry);
      if (index >= 0) browserQueue.splice(index, 1);
      timeFrontUtterance();
      finish();
    };
    entry.arm = function () {
      if (entry.watchdog === null) entry.watchdog = nativeSetTimeout.call(window, end, SPEECH_START_TIMEOUT);
    };
    try {
      var utterance = new window.SpeechSynthesisUtterance(text);
      entry.utterance = utterance;   // kept referenced until it ends
      utterance.rate = voice.rate;
      utterance.volume = clamp(voice.volume, 0, 1);
      utterance.pitch = clamp(voice.pitch, 0, 2);
      var chosen = pickVoice(actor.voiceId);
      if (chosen) utterance.voice = chosen;
      utterance.onend = end;
      utterance.onerror = end;
      utterance.onstart = function () {
        nativeClearTimeout.call(window, entry.watchdog);
        entry.watchdog = nativeSetTimeout.call(window, end, SPEECH_END_TIMEOUT);
      };
      utterance.onboundary = function (event) {
        if (event && event.name !== 'sentence') onWord(Number(event.charIndex) + 1);
      };
      browserQueue.push(entry);
      if (browserQueue[0] === entry) entry.arm();
      window.speechSynthesis.speak(utterance);
    } catch (e) {
      end();
    }
  }

  // Utterances handed to the editor, by id, until the editor says they
  // ended. The ids carry this document's mark, since the channel is shared
  // by every frame of the preview.
  var systemSpeech = { pending: {}, connected: null, next: 1,
    mark: Math.random().toString(36).slice(2) };

  function speakThroughSystem(text, voice, actor, finish) {
    var speech = bridgeObjects().speech;
    if (systemSpeech.connected !== speech) {
      systemSpeech.connected = speech;
      speech.finished.connect(function (id) {
        var pending = systemSpeech.pending[id];
        if (pending) pending();
      });
      window.addEventListener('unload', function () {
        try {
          speech.stopAll();
        } catch (e) { /* the editor has gone already */ }
      });
    }
    var id = systemSpeech.mark + ':' + systemSpeech.next++;
    // A synthesizer that never answers must not hold the presentation.
    var expected = wordsIn(text) * 60000 / (WORDS_PER_MINUTE * voice.rate);
    var watchdog = nativeSetTimeout.call(window, function () { end(); }, 3 * expected + 5000);
    var end = function () {
      if (!systemSpeech.pending[id]) return;
      delete systemSpeech.pending[id];
      nativeClearTimeout.call(window, watchdog);
      finish();
    };
    systemSpeech.pending[id] = end;
    speech.say(id, actor.name, text, voice.rate, clamp(voice.pitch, 0, 4), clamp(voice.volume, 0, 1));
  }

  // Speaks `text` through `channel`; `onWord` hears how far the voice has
  // come where the engine tells, `finish` when the utterance has ended.
  // Speech is a nicety: any failure only leaves it out.
  function speakAloud(channel, text, voice, actor, onWord, finish) {
    try {
      if (channel === 'system') speakThroughSystem(text, voice, actor, finish);
      else speakInBrowser(text, voice, actor, onWord, finish);
    } catch (e) {
      report('speech', e);
      finish();
    }
  }

  // Voice settings of the two controls, mapped onto the browser's ranges:
  // rate 1 is normal, volume 0..1, pitch 1 is normal.
  function msVoice(params) {
    return {
      rate: params.speed !== undefined ? params.speed / WORDS_PER_MINUTE : 1,
      volume: params.volume !== undefined ? params.volume / 65535 : 1,
      pitch: params.pitch !== undefined ? params.pitch / 100 : 1
    };
  }

  function tovikVoice(params) {
    return {
      rate: params.speed !== undefined ? Math.pow(3, params.speed / 10) : 1,
      volume: params.volume !== undefined ? params.volume / 100 : 1,
      pitch: params.pitch !== undefined ? Math.pow(2, params.pitch / 10) : 1
    };
  }

  // The mood a voice sounds in, against the voice the generator gives a
  // neutral sentence: mainly its pitch (an emotion's speed can swing far
  // either way), else its speed.
  function moodOfVoice(params, neutral) {
    var lift;
    if (params.pitch !== undefined) lift = (params.pitch - neutral.pitch) / neutral.pitchStep;
    else if (params.speed !== undefined) lift = (params.speed - neutral.speed) / neutral.speedStep;
    else return null;
    return lift >= 1 ? 'happy' : lift <= -1 ? 'unhappy' : 'neutral';
  }

  var MS_NEUTRAL = { speed: 140, pitch: 100, speedStep: 10, pitchStep: 10 };
  var TOVIK_NEUTRAL = { speed: -2, pitch: 0, speedStep: 1, pitchStep: 1 };

  // The speech text of the first control: "\Spd=140\ \Vol=35000\
  // \Pit=100\Hello". Tags set the voice from where they stand, \Pau=N\
  // pauses N milliseconds, \Map="spoken"="shown"\ speaks one text and shows
  // another, \Rst\ goes back to the first voice, "\\" is one backslash;
  // other tags are dropped. The result is the sentence in parts, each with
  // its voice and the pause after it.
  var MS_TAG = /\\([A-Za-z]+)(?:=("(?:[^"]*)"="(?:[^"]*)"|[^\\]*))?\\/y;
  var MS_VOICE_TAGS = { spd: 'speed', vol: 'volume', pit: 'pitch' };

  function parseMsSpeech(text) {
    text = String(text);
    var params = {};
    var current = {};
    var segments = [];
    var segment = { spoken: '', shown: '', pause: 0, params: {} };
    var close = function () {
      if (segment.spoken.trim() || segment.shown.trim() || segment.pause > 0) segments.push(segment);
      segment = { spoken: '', shown: '', pause: 0, params: Object.assign({}, current) };
    };
    var i = 0;
    while (i < text.length) {
      if (text[i] !== '\\') {
        segment.spoken += text[i];
        segment.shown += text[i];
        i++;
        continue;
      }
      if (text[i + 1] === '\\') {
        segment.spoken += '\\';
        segment.shown += '\\';
        i += 2;
        continue;
      }
      MS_TAG.lastIndex = i;
      var match = MS_TAG.exec(text);
      if (!match) {   // a lone backslash is text
        segment.spoken += '\\';
        segment.shown += '\\';
        i++;
        continue;
      }
      i = MS_TAG.lastIndex;
      var tag = match[1].toLowerCase();
      var value = match[2];
      if (MS_VOICE_TAGS[tag] && toInt(value) !== undefined) {
        if (segment.shown.trim()) close();
        current[MS_VOICE_TAGS[tag]] = toInt(value);
        segment.params[MS_VOICE_TAGS[tag]] = toInt(value);
        if (params[MS_VOICE_TAGS[tag]] === undefined) params[MS_VOICE_TAGS[tag]] = toInt(value);
      } else if (tag === 'pau' && toInt(value) !== undefined) {
        segment.pause += Math.max(0, toInt(value));
        close();
      } else if (tag === 'map' && value && value[0] === '"') {
        var halves = /^"([^"]*)"="([^"]*)"$/.exec(value);
        segment.spoken += halves[1];
        segment.shown += halves[2];
      } else if (tag === 'rst') {
        if (segment.shown.trim()) close();
        current = {};
        segment.params = {};
      }
    }
    close();
    // A pause between two blanks leaves one blank.
    for (var k = 1; k < segments.length; k++) {
      if (/\s$/.test(segments[k - 1].shown)) segments[k].shown = segments[k].shown.replace(/^\s+/, '');
    }
    if (segments.length > 0) {
      segments[0].shown = segments[0].shown.replace(/^\s+/, '');
      segments[segments.length - 1].shown = segments[segments.length - 1].shown.replace(/\s+$/, '');
    } else {
      segments.push({ spoken: '', shown: '', pause: 0, params: {} });
    }
    params.segments = segments;
    params.text = segments.map(function (s) { return s.shown; }).join('').trim();
    return params;
  }

  // The speech text of the second control: "<rate speed='N'><volume
  // level='N'><pitch middle='N'>TEXT</pitch></volume></rate>". Only those
  // three elements set the voice and are taken out; anything else is the
  // text, with its entities decoded.
  var TOVIK_MARKUP = [
    { field: 'speed', pattern: /<rate\b[^>]*\bspeed\s*=\s*['"]?(-?\d+)/i },
    { field: 'volume', pattern: /<volume\b[^>]*\blevel\s*=\s*['"]?(-?\d+)/i },
    { field: 'pitch', pattern: /<pitch\b[^>]*\bmiddle\s*=\s*['"]?(-?\d+)/i }
  ];
  var TOVIK_VOICE_ELEMENTS = /<\/?(?:rate|volume|pitch)\b[^>]*>/gi;
  var ENTITIES = { amp: '&', lt: '<', gt: '>', quot: '"', apos: "'", nbsp: '\u00a0' };

  function decodeEntities(text) {
    return text.replace(/&(#x[0-9a-f]+|#\d+|[a-z]+);/gi, function (all, name) {
      if (name[0] === '#') {
        var code = name[1] === 'x' || name[1] === 'X' ? parseInt(name.slice(2), 16) : parseInt(name.slice(1), 10);
        return code > 0 && code <= 0x10ffff ? String.fromCodePoint(code) : all;
      }
      var known = ENTITIES[name.toLowerCase()];
      return known !== undefined ? known : all;
    });
  }

  function parseTovikSpeech(markup) {
    var params = {};
    markup = String(markup);
    TOVIK_MARKUP.forEach(function (rule) {
      var match = rule.pattern.exec(markup);
      if (match) params[rule.field] = toInt(match[1]);
    });
    params.text = decodeEntities(markup.replace(TOVIK_VOICE_ELEMENTS, '')).trim();
    params.segments = [{ spoken: params.text, shown: params.text, pause: 0, params: params }];
    return params;
  }

  // A thought shows its words without any speech tag.
  function thoughtText(text) {
    return parseMsSpeech(text).text;
  }

  function speechEntry(params) {
    var entry = { text: params.text };
    ['speed', 'volume', 'pitch'].forEach(function (field) {
      if (params[field] !== undefined) entry[field] = params[field];
    });
    return entry;
  }

  function voicedSegments(params, voiceOf) {
    return params.segments.map(function (segment) {
      return { spoken: segment.spoken, shown: segment.shown, pause: segment.pause, voice: voiceOf(segment.params) };
    });
  }

  // ---------------------------------------------------------------- notices
  //
  // What the author must know while watching: the end of the presentation,
  // a presentation that waits for its page, a figure used while hidden.

  var noticeBox = null;

  function showNotice(text, kind) {
    if (!noticeBox) noticeBox = el('div', 'korvel-notices', ensureOverlay());
    var node = el('div', 'korvel-notice' + (kind ? ' korvel-' + kind : ''), noticeBox);
    node.textContent = text;
    log({ call: 'Notice', text: text });
    return node;
  }

  function dropNotice(node) {
    if (node && node.parentNode) node.parentNode.removeChild(node);
  }

  // ------------------------------------------------------- property sheet
  //
  // The sheet stands at the right edge of the frame, and the figures keep
  // to the area left of it; collapsed it is a narrow tab.

  var sheetNode = null;

  function stageWidth() {
    var width = window.innerWidth;
    if (sheetNode) width -= sheetNode.getBoundingClientRect().width;
    return Math.max(0, width);
  }

  function placeAllFigures() {
    actors.forEach(function (actor) { if (actor.node) actor.place(0); });
  }

  function PropertySheet() {
    var close = guard('property sheet', function () { setVisible(false); });
    var collapse = guard('property sheet', function (event) {
      if (event) event.stopPropagation();
      sheetNode.classList.toggle('korvel-collapsed');
      placeAllFigures();
    });
    var setVisible = function (visible) {
      visible = !!visible;
      log({ call: 'PropertySheet', visible: visible });
      if (!visible) {
        if (sheetNode && sheetNode.parentNode) sheetNode.parentNode.removeChild(sheetNode);
        sheetNode = null;
        placeAllFigures();
        return;
      }
      if (sheetNode) return;
      sheetNode = el('div', 'korvel-sheet', ensureOverlay());
      var tab = el('div', 'korvel-tab', sheetNode);
      tab.textContent = 'Character Options';
      sheetNode.addEventListener('click', function (event) {
        if (sheetNode.classList.contains('korvel-collapsed')) collapse(event);
      });
      el('h3', '', sheetNode).textContent = 'Advanced Character Options';
      var table = el('table', '', sheetNode);
      actors.forEach(function (actor) {
        var row = el('tr', '', table);
        el('td', '', row).textContent = actor.name;
        el('td', '', row).textContent = actor.system;
        el('td', '', row).textContent = actor.voiceId ? 'voice ' + actor.voiceId : 'default voice';
      });
      var hide = el('button', 'korvel-collapse', sheetNode);
      hide.textContent = 'Collapse';
      hide.addEventListener('click', collapse);
      var button = el('button', '', sheetNode);
      button.textContent = 'Close';
      button.addEventListener('click', close);
      placeAllFigures();
    };
    Object.defineProperty(this, 'Visible', {
      get: function () { return sheetNode !== null; },
      set: guard('PropertySheet.Visible', setVisible),
      enumerable: true
    });
  }

  // ------------------------------------------------------ the two controls

  function voiceProperty(target, actor) {
    Object.defineProperty(target, 'TTSModeID', {
      get: function () { return actor.voiceId; },
      set: guard('TTSModeID', function (value) {
        actor.voiceId = String(value);
        actor.log('TTSModeID', { value: actor.voiceId });
      }),
      enumerable: true
    });
  }

  // A request-making method: logs the call, then queues the work.
  function requestMethod(actor, what, fn) {
    return guard(actor.name + '.' + what, fn, failedRequest);
  }

  function MSCharacter(control, name) {
    var actor = new Actor(name, 'MSAgent', control, 100, 130);
    // Show(true) is the control's fast show: no fade.
    this.Show = requestMethod(actor, 'Show', function (fast) {
      actor.log('Show', {});
      return actor.enqueue(function (done) { this.show(!!fast, done); });
    });
    this.Hide = requestMethod(actor, 'Hide', function () {
      actor.log('Hide', {});
      return actor.enqueue(actor.hide);
    });
    this.Speak = requestMethod(actor, 'Speak', function (text) {
      var params = parseMsSpeech(text);
      actor.log('Speak', speechEntry(params));
      return actor.enqueue(function (done) {
        this.setFace(moodOfVoice(params, MS_NEUTRAL));
        this.say(voicedSegments(params, msVoice), 'speech', done);
      });
    });
    this.Think = requestMethod(actor, 'Think', function (text) {
      var thought = thoughtText(text);
      actor.log('Think', { text: thought });
      return actor.enqueue(function (done) {
        this.say([{ spoken: '', shown: thought, pause: 0, voice: null }], 'thought', done);
      });
    });
    this.MoveTo = requestMethod(actor, 'MoveTo', function (x, y, ms) {
      var entry = { x: Number(x), y: Number(y) };
      if (ms !== undefined) entry.duration = Number(ms);
      actor.log('MoveTo', entry);
      var duration = ms !== undefined ? Number(ms) : DURATION.msMove;
      return actor.enqueue(function (done) { this.moveTo(x, y, duration, done); });
    });
    this.Play = requestMethod(actor, 'Play', function (animation) {
      var name = String(animation);
      actor.log('Play', { animation: name });
      return actor.enqueue(function (done) { this.play(name, done); });
    });
    this.Commands = {
      Add: guard(actor.name + '.Commands.Add', function (name, caption, voice) {
        var command = { Name: String(name), Caption: String(caption), Voice: String(voice) };
        actor.log('Commands.Add', { name: command.Name, caption: command.Caption, voice: command.Voice });
        actor.commands.push(command);
        return command;
      })
    };
    voiceProperty(this, actor);
  }

  function MSAgentControl() {
    var self = this;
    var characters = {};
    var lookup = function (name) {
      var key = String(name).toLowerCase();
      if (!characters[key]) {
        report('MSAgent.Characters', 'character "' + name + '" was not loaded');
        characters[key] = new MSCharacter(self, name);
      }
      return characters[key];
    };
    // The load completes at once, so the page's Status test passes.
    lookup.Load = guard('MSAgent.Characters.Load', function (name, file) {
      log({ agent: String(name), call: 'Load', file: String(file) });
      var key = String(name).toLowerCase();
      if (!characters[key]) characters[key] = new MSCharacter(self, name);
      var request = new Request();
      request.Status = STATUS_COMPLETE;
      return request;
    }, failedRequest);
    this.Characters = lookup;
    this.PropertySheet = new PropertySheet();
  }

  function TovikControl(id) {
    var actor = new Actor(id, 'Tovik', this, 150, 200);
    this.Size = guard(id + '.Size', function (width, height, flags) {
      actor.log('Size', { width: Number(width), height: Number(height), flags: Number(flags) });
      actor.width = Math.max(1, Number(width) || actor.width);
      actor.height = Math.max(1, Number(height) || actor.height);
      actor.place(0);
    });
    // The control's window colour is keyed out as transparent; the drawn
    // figure has no window, so the colour is only remembered.
    this.SetBackgroundColor = guard(id + '.SetBackgroundColor', function (r, g, b) {
      actor.log('SetBackgroundColor', { r: Number(r), g: Number(g), b: Number(b) });
      actor.backdrop = [Number(r), Number(g), Number(b)];
    });
    // Show(false) puts the figure there at once, without its animation.
    this.Show = requestMethod(actor, 'Show', function (animated) {
      actor.log('Show', { animated: !!animated });
      return actor.enqueue(function (done) { this.show(!animated, done); });
    });
    this.Hide = requestMethod(actor, 'Hide', function () {
      actor.log('Hide', {});
      return actor.enqueue(actor.hide);
    });
    this.Speak = requestMethod(actor, 'Speak', function (markup) {
      var params = parseTovikSpeech(markup);
      actor.log('Speak', speechEntry(params));
      return actor.enqueue(function (done) {
        this.setFace(moodOfVoice(params, TOVIK_NEUTRAL));
        this.say(voicedSegments(params, tovikVoice), 'speech', done);
      });
    });
    this.MoveTo = requestMethod(actor, 'MoveTo', function (x, y, ms) {
      actor.log('MoveTo', { x: Number(x), y: Number(y), duration: Number(ms) || 0 });
      return actor.enqueue(function (done) { this.moveTo(x, y, Number(ms) || 0, done); });
    });
    this.Play = requestMethod(actor, 'Play', function (animation, a, b) {
      var name = String(animation);
      actor.log('Play', { animation: name, args: [Number(a), Number(b)] });
      return actor.enqueue(function (done) { this.play(name, done); });
    });
    voiceProperty(this, actor);
  }

  // -------------------------------------------------- the presentation page

  var stagePage = false;
  var msAgent = new MSAgentControl();
  var tovikControls = {};

  // Defined now, so that the page's statements find the control rather than
  // its <OBJECT id=MSAgent> element.
  Object.defineProperty(window, 'MSAgent', { value: msAgent, writable: true, configurable: true });

  function findControls() {
    var objects = document.getElementsByTagName('object');
    var found = false;
    for (var i = 0; i < objects.length; i++) {
      var classId = (objects[i].getAttribute('classid') || '').trim().toLowerCase();
      var id = objects[i].id;
      if (classId === MS_CLASSID) {
        found = true;
      } else if (classId && id) {
        found = true;
        tovikControls[id] = new TovikControl(id);
        window[id] = tovikControls[id];
      }
    }
    return found;
  }

  // <SCRIPT for="X" event="Name(param)">body</SCRIPT> becomes the handler of
  // event Name of control X.
  function bindEventScripts() {
    var scripts = document.querySelectorAll('script[for][event]');
    for (var i = 0; i < scripts.length; i++) {
      var target = scripts[i].getAttribute('for').trim();
      var event = scripts[i].getAttribute('event');
      var match = /^\s*([A-Za-z_$][\w$]*)\s*(?:\(([^)]*)\))?\s*$/.exec(event);
      var control = target === 'MSAgent' ? msAgent : tovikControls[target];
      if (!match || !control) {
        report('event script', 'cannot bind event "' + event + '" of "' + target + '"');
        continue;
      }
      var params = (match[2] || '').split(',').map(function (p) { return p.trim(); })
        .filter(function (p) { return p !== ''; });
      try {
        handlers(control)[match[1]] = Function.apply(null, params.concat([scripts[i].text]));
      } catch (e) {
        report('event script ' + target + '.' + match[1], e);
      }
    }
  }

  // The page's own timers: scaled like the stage, and counted so that the
  // end of the presentation can be seen.
  function installPageTimers() {
    var pending = new Map();
    var runCode = function (handler, extra) {
      if (typeof handler === 'function') handler.apply(window, extra);
      else (0, eval)(String(handler));   // a string handler runs as global code, as in a browser
    };
    window.setTimeout = function (handler, delay) {
      var extra = Array.prototype.slice.call(arguments, 2);
      var id = nativeSetTimeout.call(window, function () {
        whenContentSettled(function () {
          if (!pending.delete(id)) return;
          activity.timers--;
          noteActivity();
          try {
            runCode(handler, extra);
          } finally {
            checkIdle();
          }
        });
      }, scaled(delay));
      pending.set(id, true);
      activity.timers++;
      noteActivity();
      return id;
    };
    window.clearTimeout = function (id) {
      if (pending.delete(id)) {
        activity.timers--;
        noteActivity();
        checkIdle();
      }
      return nativeClearTimeout.call(window, id);
    };
  }

  function wrapPageFunction(name, before) {
    var original = window[name];
    if (typeof original !== 'function') return;
    window[name] = function () {
      guard('before ' + name, before)();
      try {
        return original.apply(this, arguments);
      } finally {
        checkIdle();
      }
    };
  }

  // ------------------------------------------------ where the page stands
  //
  // The page's state machine keeps the number of each sequence's next
  // clause in a global CaseN; main()'s text tells what each clause does.
  // Read once, it names what a stalled page waits for and which element a
  // runtime error came from.

  var clauses = [];
  var CLAUSE_TOKENS = /"(?:[^"\\\n]|\\.)*"|'(?:[^'\\\n]|\\.)*'|switch\((Case\d+)\)|case (\d+):|[{}]/g;

  function readClauses(source) {
    var stack = [];
    var depth = 0;
    var pending = null;
    var match;
    CLAUSE_TOKENS.lastIndex = 0;
    while ((match = CLAUSE_TOKENS.exec(source))) {
      var token = match[0];
      if (token === '{') {
        depth++;
        // A sequence inside a clause (a par's branch) runs only while that
        // clause is the current one of its own sequence.
        if (pending) stack.push({ variable: pending, depth: depth, within: stack.length ? stack[stack.length - 1].last : null });
        pending = null;
      } else if (token === '}') {
        if (stack.length && stack[stack.length - 1].depth === depth) stack.pop();
        depth--;
      } else if (match[1]) {
        pending = match[1];
      } else if (match[2] !== undefined && stack.length) {
        var rest = source.slice(CLAUSE_TOKENS.lastIndex, CLAUSE_TOKENS.lastIndex + 400);
        var wait = /^\s*if\(parent\.content\.([\w$.]+)!=0\)/.exec(rest);
        var consult = /^\s*\n\s*switch\(parent\.content\.([\w$.]+)\)/.exec(rest);
        var owner = stack[stack.length - 1];
        owner.last = {
          variable: owner.variable,
          number: Number(match[2]),
          within: owner.within,
          depth: stack.length,
          statement: rest.split('\n')[0].trim(),
          wait: wait ? wait[1] : null,
          consult: consult ? consult[1] : null
        };
        clauses.push(owner.last);
      }
    }
  }

  function isCurrent(clause) {
    return window[clause.variable] === clause.number && (!clause.within || isCurrent(clause.within));
  }

  function currentClauses() {
    return clauses.filter(isCurrent);
  }

  // The element a clause plays, in the words of the editor's boxes.
  function describeClause(clause) {
    if (clause.wait) return 'Wait for ' + clause.wait;
    if (clause.consult) return 'Consult ' + clause.consult;
    var statement = clause.statement.replace(/;?\s*(Case\d+(\+\+|=\d+);)?(fini\+\+;)?break;$/, '');
    var request = /^Req\d+=([\w$]+)\.(\w+)\((.*)\)$/.exec(statement.replace(/;changepage\(\d+\)$/, ''));
    if (request) {
      var argument = request[3];
      if (request[2] === 'Speak' || request[2] === 'Think') {
        try {
          var text = JSON.parse(argument);
          argument = request[1] in tovikControls ? parseTovikSpeech(text).text : parseMsSpeech(text).text;
        } catch (e) { /* not plain JSON: the statement's own text */ }
      }
      return request[1] + ' ' + request[2] + (argument ? ' ' + argument : '');
    }
    var execute = /^parent\.content\.(.+?);Case/.exec(clause.statement);
    if (execute) return 'Execute ' + execute[1];
    return statement;
  }

  // The clause that was running: of those the sequences stand at, the one
  // deepest in parallel branches that does something itself.
  function runningElement() {
    var found = null;
    currentClauses().forEach(function (clause) {
      if (clause.statement && (!found || clause.depth > found.depth)) found = clause;
    });
    return found ? describeClause(found) : '';
  }

  function reportPageError(error) {
    var message = error && error.message ? error.message : String(error);
    var element = '';
    try {
      element = runningElement();
    } catch (e) { /* the clause could not be read: the message alone */ }
    pageFailed = true;
    log({ call: 'PageError', text: message, element: element });
    showNotice('Error: ' + message + (element ? ' (in ' + element + ')' : ''), 'warn');
    var objects = bridgeObjects();
    if (objects && objects.stage) objects.stage.pageError(message, element);
  }

  // A sequence that keeps polling a variable that stays unset is shown as
  // waiting for it once that has lasted a while.
  var stall = { key: null, since: 0, notice: null };

  function watchForStall() {
    var waiting = currentClauses().filter(function (clause) { return clause.wait; })[0];
    var key = waiting ? waiting.variable + ':' + waiting.number : null;
    if (key !== stall.key) {
      dropNotice(stall.notice);
      stall = { key: key, since: Date.now(), notice: null };
    }
    if (waiting && !stall.notice && Date.now() - stall.since >= STALL_NOTICE_DELAY) {
      stall.notice = showNotice('waiting for `' + waiting.wait + '`', 'stall');
    }
  }

  // The end of the presentation, or a branch on a variable that no test
  // matched, which stops the page just the same.
  var pageFailed = false;

  function presentationStopped() {
    if (!stagePage) return;
    var stuck = currentClauses().filter(function (clause) { return clause.consult; })[0];
    if (pageFailed) showNotice('Presentation stopped by an error', 'warn');
    else if (stuck) showNotice('waiting: no test matched `' + stuck.consult + '`', 'stall');
    else showNotice('Presentation ended', 'end');
  }

  function watchMain() {
    var original = window.main;
    if (typeof original !== 'function') return;
    try {
      readClauses(String(original));
    } catch (e) {
      report('reading the page', e);
    }
    window.main = function () {
      try {
        return original.apply(this, arguments);
      } catch (e) {
        reportPageError(e);
        throw e;
      } finally {
        guard('stall watch', watchForStall)();
      }
    };
  }

  function readAgentOrder() {
    var source = String(window.load_char);
    var pattern = /Characters\.Load\("([^"]*)"|([\w$]+)\.Size\(/g;
    var match;
    while ((match = pattern.exec(source))) agentOrder.push(match[1] !== undefined ? match[1] : match[2]);
  }

  var activate = guard('stage start', function () {
    if (typeof window.load_char !== 'function' || !findControls()) return;
    stagePage = true;
    readAgentOrder();
    bindEventScripts();
    installPageTimers();
    watchContentFrame();
    watchMain();
    wrapPageFunction('load_char', noteActivity);
    wrapPageFunction('changepage', contentChangeStarts);
  });

  var logPage = guard('page log', function () {
    if (!/^(https?|file):$/.test(location.protocol)) return;   // the empty frame before the first page
    log({ call: 'Page', href: location.pathname.split('/').pop() });
  });

  if (window.name === 'content') window.addEventListener('load', logPage);
  if (document.readyState === 'loading') document.addEventListener('DOMContentLoaded', activate);
  else activate();
})();

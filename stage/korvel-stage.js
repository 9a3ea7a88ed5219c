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
    textBase: 600,
    textPerChar: 55,
    idleQuiet: 300
  };
  // Speech events that never come (no voices installed) must not stall the
  // presentation; these are real times, not scaled.
  var SPEECH_START_TIMEOUT = 2000;
  var SPEECH_END_TIMEOUT = 60000;
  var CONTENT_LOAD_TIMEOUT = 3000;

  var PALETTE = ['#3b7dd8', '#d8513b', '#2e9e5b', '#9b4dd1', '#d89a2b', '#2bb0c4'];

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
    '.korvel-figure svg{display:block;width:100%;height:100%;overflow:visible}',
    '.korvel-figure.korvel-bounce svg{animation-name:korvel-bounce;animation-timing-function:ease-out}',
    '@keyframes korvel-bounce{0%{transform:translateY(0)}30%{transform:translateY(-14%)}',
    '60%{transform:translateY(0)}80%{transform:translateY(-5%)}100%{transform:translateY(0)}}',
    '.korvel-figure.korvel-talking .korvel-mouth{animation:korvel-talk 220ms infinite alternate}',
    '@keyframes korvel-talk{from{transform:scaleY(.3)}to{transform:scaleY(1.2)}}',
    '.korvel-mouth{transform-box:fill-box;transform-origin:center}',
    '.korvel-balloon{--korvel-shift:0px;position:absolute;left:50%;bottom:100%;',
    'transform:translate(calc(-50% + var(--korvel-shift)),-12px);',
    'display:none;box-sizing:border-box;width:max-content;min-width:110px;max-width:220px;padding:6px 9px;background:#fffff4;',
    'border:2px solid #333;border-radius:10px;box-shadow:2px 2px 4px rgba(0,0,0,.25);',
    'white-space:pre-wrap;text-align:left}',
    '.korvel-balloon.korvel-shown{display:block}',
    '.korvel-balloon.korvel-below{bottom:auto;top:100%;transform:translate(calc(-50% + var(--korvel-shift)),12px)}',
    '.korvel-balloon.korvel-speech::after{content:"";position:absolute;left:calc(50% - var(--korvel-shift));top:100%;',
    'border:8px solid transparent;border-top-color:#333;margin-left:-8px}',
    '.korvel-balloon.korvel-speech.korvel-below::after{top:auto;bottom:100%;',
    'border-top-color:transparent;border-bottom-color:#333}',
    '.korvel-balloon.korvel-thought{border-radius:28px;border-style:dashed;background:#f4f8ff}',
    '.korvel-puff{position:absolute;left:calc(50% - var(--korvel-shift));border:2px solid #333;',
    'border-radius:50%;background:#f4f8ff}',
    '.korvel-puff.korvel-p1{width:12px;height:12px;top:100%;margin:3px 0 0 -6px}',
    '.korvel-puff.korvel-p2{width:7px;height:7px;top:100%;margin:18px 0 0 2px}',
    '.korvel-below .korvel-puff.korvel-p1{top:auto;bottom:100%;margin:0 0 3px -6px}',
    '.korvel-below .korvel-puff.korvel-p2{top:auto;bottom:100%;margin:0 0 18px 2px}',
    '.korvel-caption{position:absolute;left:50%;top:100%;transform:translateX(-50%);',
    'display:none;padding:1px 6px;white-space:nowrap;font:italic 11px sans-serif;',
    'background:rgba(255,255,210,.95);border:1px solid #999;border-radius:3px}',
    '.korvel-caption.korvel-shown{display:block}',
    '.korvel-menu,.korvel-sheet{position:fixed;background:#f7f7f7;border:1px solid #777;',
    'box-shadow:2px 2px 6px rgba(0,0,0,.3);font:12px sans-serif}',
    '.korvel-menu div{padding:4px 14px;cursor:default}',
    '.korvel-menu div:hover{background:#3b7dd8;color:#fff}',
    '.korvel-sheet{left:20px;top:20px;min-width:240px;padding:10px}',
    '.korvel-sheet h3{margin:0 0 8px;font-size:13px}',
    '.korvel-sheet table{border-collapse:collapse;margin-bottom:8px}',
    '.korvel-sheet td{padding:2px 8px 2px 0}'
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

  // A round figure: body, head, eyes and a mouth that moves while talking.
  function drawFigure(parent, color) {
    var svg = svgNode('svg', { viewBox: '0 0 100 130', preserveAspectRatio: 'xMidYMax meet' }, parent);
    svgNode('ellipse', { cx: 50, cy: 98, rx: 31, ry: 31, fill: color, stroke: '#222', 'stroke-width': 2 }, svg);
    svgNode('circle', { cx: 50, cy: 42, r: 27, fill: color, stroke: '#222', 'stroke-width': 2 }, svg);
    svgNode('circle', { cx: 50, cy: 42, r: 21, fill: '#fff', opacity: 0.35 }, svg);
    [39, 61].forEach(function (cx) {
      svgNode('circle', { cx: cx, cy: 38, r: 6.5, fill: '#fff', stroke: '#222', 'stroke-width': 1.5 }, svg);
      svgNode('circle', { cx: cx + 1, cy: 39, r: 3, fill: '#222' }, svg);
    });
    svgNode('ellipse', { 'class': 'korvel-mouth', cx: 50, cy: 56, rx: 8, ry: 3.5, fill: '#622' }, svg);
    return svg;
  }

  // --------------------------------------------------------------- actors
  //
  // One drawn character. Its requests run one after another, as a
  // character control queues them; each completes through the handler of
  // the control that owns the character.

  var actors = [];

  function Actor(name, system, control, width, height) {
    this.name = String(name);
    this.system = system;
    this.control = control;
    this.color = PALETTE[actors.length % PALETTE.length];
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
    var node = el('div', 'korvel-figure', ensureOverlay());
    node.title = this.name;
    drawFigure(node, this.color);
    this.balloon = el('div', 'korvel-balloon', node);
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
    // are kept inside the stage frame so that they stay visible.
    var left = clamp(this.x, 0, Math.max(0, window.innerWidth - width));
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

  Actor.prototype.show = function (done) {
    var node = this.element();
    this.visible = true;
    this.place(0);
    node.style.display = 'block';
    void node.offsetWidth;   // start the fade from the hidden state
    node.style.transitionDuration = scaled(DURATION.show) + 'ms,0ms,0ms';
    node.style.opacity = '1';
    later(DURATION.show, done);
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

  Actor.prototype.moveTo = function (x, y, ms, done) {
    this.x = Number(x) || 0;
    this.y = Number(y) || 0;
    var duration = this.visible ? ms : 0;
    this.place(duration);
    later(duration, done);
  };

  Actor.prototype.play = function (animation, done) {
    var node = this.element();
    var caption = this.caption;
    caption.textContent = animation;
    caption.classList.add('korvel-shown');
    node.classList.remove('korvel-bounce');
    void node.offsetWidth;   // restart the animation
    node.querySelector('svg').style.animationDuration = scaled(DURATION.play) + 'ms';
    node.classList.add('korvel-bounce');
    later(DURATION.play, function () {
      caption.classList.remove('korvel-shown');
      node.classList.remove('korvel-bounce');
      done();
    });
  };

  // Shows a balloon for the text; speaks it aloud when `voice` is given.
  Actor.prototype.say = function (text, kind, voice, done) {
    var node = this.element();
    var balloon = this.balloon;
    balloon.className = 'korvel-balloon korvel-shown korvel-' + kind;
    this.balloonText.textContent = text;
    while (balloon.childNodes.length > 1) balloon.removeChild(balloon.lastChild);
    if (kind === 'thought') {
      el('span', 'korvel-puff korvel-p1', balloon);
      el('span', 'korvel-puff korvel-p2', balloon);
    }
    this.fitBalloon();
    if (voice) node.classList.add('korvel-talking');
    var remaining = 1;
    var finish = function () {
      if (--remaining > 0) return;
      balloon.classList.remove('korvel-shown');
      node.classList.remove('korvel-talking');
      done();
    };
    later(DURATION.textBase + DURATION.textPerChar * text.length, finish);
    if (voice) {
      remaining++;
      if (!speakAloud(text, voice, this.voiceId, finish)) remaining--;
    }
  };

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

  var liveUtterances = [];   // kept referenced until they end

  function pickVoice(voiceId) {
    if (!voiceId) return null;
    var voices = window.speechSynthesis.getVoices() || [];
    var wanted = String(voiceId).toLowerCase();
    for (var i = 0; i < voices.length; i++) {
      if (voices[i].voiceURI.toLowerCase() === wanted || voices[i].name.toLowerCase() === wanted) {
        return voices[i];
      }
    }
    return null;
  }

  // Speaks through the browser when it can; returns whether `finish` will
  // be called. Speech is a nicety: any failure only leaves it out.
  function speakAloud(text, voice, voiceId, finish) {
    if (muted() || !window.speechSynthesis || typeof window.SpeechSynthesisUtterance !== 'function') {
      return false;
    }
    var utterance;
    var watchdog = null;
    var settled = false;
    var end = function () {
      if (settled) return;
      settled = true;
      nativeClearTimeout.call(window, watchdog);
      var index = liveUtterances.indexOf(utterance);
      if (index >= 0) liveUtterances.splice(index, 1);
      finish();
    };
    try {
      utterance = new window.SpeechSynthesisUtterance(text);
      utterance.rate = clamp(voice.rate, 0.1, 10);
      utterance.volume = clamp(voice.volume, 0, 1);
      utterance.pitch = clamp(voice.pitch, 0, 2);
      var chosen = pickVoice(voiceId);
      if (chosen) utterance.voice = chosen;
      utterance.onend = end;
      utterance.onerror = end;
      utterance.onstart = function () {
        nativeClearTimeout.call(window, watchdog);
        watchdog = nativeSetTimeout.call(window, end, SPEECH_END_TIMEOUT);
      };
      watchdog = nativeSetTimeout.call(window, end, SPEECH_START_TIMEOUT);
      liveUtterances.push(utterance);
      window.speechSynthesis.speak(utterance);
    } catch (e) {
      end();
    }
    return true;
  }

  // Voice settings of the two controls, mapped onto the browser's ranges:
  // rate 1 is normal, volume 0..1, pitch 1 is normal.
  function msVoice(params) {
    return {
      rate: params.speed !== undefined ? params.speed / 150 : 1,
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

  // "\spd=140\ \vol=35000\ \pit=100\Hello": the tags set the voice and are
  // not spoken; unknown tags are dropped the same way.
  var MS_TAG_FIELDS = { spd: 'speed', vol: 'volume', pit: 'pitch' };

  function parseMsSpeech(text) {
    var params = {};
    var spoken = String(text).replace(/\\([A-Za-z]+)(?:=([^\\]*))?\\/g, function (all, tag, value) {
      var field = MS_TAG_FIELDS[tag.toLowerCase()];
      if (field && toInt(value) !== undefined) params[field] = toInt(value);
      return '';
    });
    params.text = spoken.trim();
    return params;
  }

  // "<rate speed='N'><volume level='N'><pitch middle='N'>TEXT</pitch>
  // </volume></rate>": the markup sets the voice; the rest is the text.
  var TOVIK_MARKUP = [
    { field: 'speed', pattern: /<rate\b[^>]*\bspeed\s*=\s*['"]?(-?\d+)/i },
    { field: 'volume', pattern: /<volume\b[^>]*\blevel\s*=\s*['"]?(-?\d+)/i },
    { field: 'pitch', pattern: /<pitch\b[^>]*\bmiddle\s*=\s*['"]?(-?\d+)/i }
  ];

  function parseTovikSpeech(markup) {
    var params = {};
    markup = String(markup);
    TOVIK_MARKUP.forEach(function (rule) {
      var match = rule.pattern.exec(markup);
      if (match) params[rule.field] = toInt(match[1]);
    });
    params.text = markup.replace(/<[^>]*>/g, '').trim();
    return params;
  }

  function speechEntry(params) {
    var entry = { text: params.text };
    ['speed', 'volume', 'pitch'].forEach(function (field) {
      if (params[field] !== undefined) entry[field] = params[field];
    });
    return entry;
  }

  // ------------------------------------------------------- property sheet

  function PropertySheet() {
    var node = null;
    var close = guard('property sheet', function () { setVisible(false); });
    var setVisible = function (visible) {
      visible = !!visible;
      log({ call: 'PropertySheet', visible: visible });
      if (!visible) {
        if (node && node.parentNode) node.parentNode.removeChild(node);
        node = null;
        return;
      }
      if (node) return;
      node = el('div', 'korvel-sheet', ensureOverlay());
      el('h3', '', node).textContent = 'Advanced Character Options';
      var table = el('table', '', node);
      actors.forEach(function (actor) {
        var row = el('tr', '', table);
        el('td', '', row).textContent = actor.name;
        el('td', '', row).textContent = actor.system;
        el('td', '', row).textContent = actor.voiceId ? 'voice ' + actor.voiceId : 'default voice';
      });
      var button = el('button', '', node);
      button.textContent = 'Close';
      button.addEventListener('click', close);
    };
    Object.defineProperty(this, 'Visible', {
      get: function () { return node !== null; },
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
    this.Show = requestMethod(actor, 'Show', function () {
      actor.log('Show', {});
      return actor.enqueue(actor.show);
    });
    this.Hide = requestMethod(actor, 'Hide', function () {
      actor.log('Hide', {});
      return actor.enqueue(actor.hide);
    });
    this.Speak = requestMethod(actor, 'Speak', function (text) {
      var params = parseMsSpeech(text);
      actor.log('Speak', speechEntry(params));
      return actor.enqueue(function (done) { this.say(params.text, 'speech', msVoice(params), done); });
    });
    this.Think = requestMethod(actor, 'Think', function (text) {
      var thought = String(text);
      actor.log('Think', { text: thought });
      return actor.enqueue(function (done) { this.say(thought, 'thought', null, done); });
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
    this.Show = requestMethod(actor, 'Show', function (animated) {
      actor.log('Show', { animated: !!animated });
      return actor.enqueue(actor.show);
    });
    this.Hide = requestMethod(actor, 'Hide', function () {
      actor.log('Hide', {});
      return actor.enqueue(actor.hide);
    });
    this.Speak = requestMethod(actor, 'Speak', function (markup) {
      var params = parseTovikSpeech(markup);
      actor.log('Speak', speechEntry(params));
      return actor.enqueue(function (done) { this.say(params.text, 'speech', tovikVoice(params), done); });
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

  var activate = guard('stage start', function () {
    if (typeof window.load_char !== 'function' || !findControls()) return;
    stagePage = true;
    bindEventScripts();
    installPageTimers();
    watchContentFrame();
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

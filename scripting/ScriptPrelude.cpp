#include "scripting/ScriptPrelude.h"

// The script-side half of the API: objects with properties and methods
// around the handles of the native bridge. Wrappers are made once per
// handle, so the same element is always the same object and `===` holds.
const char* const kScriptPrelude = R"js(
(function (native, args) {
    "use strict";
    const elements = [], sequences = [], documents = [], records = { agent: [], page: [], spot: [] }, tests = [];

    function wrap(cache, id, make) {
        if (id === null || id === undefined)
            return null;
        let object = cache[id];
        if (object === undefined)
            object = cache[id] = make(id);
        return object;
    }

    // ---- Elements ----
    // In the order of the kind numbers the native half gives in the low
    // bits of an element's handle.
    const kindFields = {
        speak: ["agent", "content", "sentences"], think: ["agent", "content", "sentences"],
        act: ["agent", "act"], move: ["agent", "spot", "x", "y"], emotion: ["assignments"],
        execute: ["target"], wait: ["target"], pause: ["pause"], label: ["label"], goto: ["label"],
        consult: ["target", "tests"], par: ["branches"]
    };
    const readOnly = { sentences: true, tests: true, branches: true };

    function refuseWrite(field) { return function () { throw new TypeError(field + ": is read-only"); }; }
    function Element(id) { Object.defineProperty(this, "_id", { value: id }); }
    Element.prototype = {
        set kind(v) { refuseWrite("kind")(); },
        get parent() { return sequence(native.elementParent(this._id)); },
        set parent(v) { refuseWrite("parent")(); },
        get index() { return native.elementIndex(this._id); },
        set index(v) { refuseWrite("index")(); },
        get stage() { return Object.freeze(native.elementStage(this._id)); },
        set stage(v) { refuseWrite("stage")(); },
        toString() { return "[" + this.kind + " element]"; }
    };
    // A setting of another kind is refused by name rather than ignored.
    const allFields = new Set([].concat(...Object.values(kindFields)));
    for (const field of allFields)
        Object.defineProperty(Element.prototype, field, {
            get() { return undefined; },
            set(v) { throw new TypeError(field + ": a " + this.kind + " has no such setting"); }
        });
    const prototypes = {};
    const makers = [];
    for (const kind in kindFields) {
        const proto = Object.create(Element.prototype);
        Object.defineProperty(proto, "kind", { get() { return kind; }, set: refuseWrite("kind") });
        const Maker = function (id) { this._id = id; };
        Maker.prototype = proto;
        makers.push(Maker);
        for (const field of kindFields[kind]) {
            const descriptor = { get() { return read(this, field); }, enumerable: true };
            descriptor.set = readOnly[field] ? refuseWrite(field)
                                             : function (value) { native.elementSet(this._id, field, value); };
            Object.defineProperty(proto, field, descriptor);
        }
        prototypes[kind] = proto;
    }
    Object.assign(prototypes.consult, {
        addTest(value) { return test(native.addTest(this._id, value)); },
        removeTest(i) { native.removeTest(this._id, i); }
    });
    Object.assign(prototypes.par, {
        addBranch() { return sequence(native.addBranch(this._id)); },
        removeBranch(i) { native.removeBranch(this._id, i); }
    });
    function read(element, field) {
        const value = native.elementGet(element._id, field);
        if (field === "tests")
            return Object.freeze(value.map(test));
        if (field === "branches")
            return Object.freeze(value.map(sequence));
        return value;
    }
    function element(id) {
        if (id === null || id === undefined)
            return null;
        // Cached by handle alone, the low bits being the kind, so that the
        // cache stays a dense array.
        const handle = id >> 4;
        let object = elements[handle];
        if (object === undefined)
            object = elements[handle] = new makers[id & 15](id);
        return object;
    }

    // An element made by korvel.create: its settings wait until it is
    // inserted, when they are checked as an inserted element's are.
    function Detached(kind, settings) {
        Object.defineProperty(this, "kind", { value: kind, enumerable: true });
        Object.defineProperty(this, "settings", { value: Object.assign({}, settings), enumerable: true });
    }
    Detached.prototype.parent = null;
    Detached.prototype.index = null;

    // ---- Tests and sequences ----
    function test(id) {
        return wrap(tests, id, id => Object.seal(Object.create({
            get value() { return native.testGet(id, "value"); },
            set value(v) { native.testSet(id, "value", v); },
            get sequence() { return sequence(native.testGet(id, "sequence")); }
        })));
    }
    function Sequence(id) { Object.defineProperty(this, "_id", { value: id }); }
    Sequence.prototype = {
        get length() { return native.seqLength(this._id); },
        get owner() { return element(native.seqOwner(this._id)); },
        at(i) {
            const id = typeof i === "number" ? native.seqAt(this._id, i) : -1;
            return id < 0 ? null : element(id);
        },
        insert(i, item) {
            if (!(item instanceof Detached))
                throw new TypeError("insert: give an element made by korvel.create; use move for one in the script");
            return element(native.seqInsert(this._id, i, item.kind, item.settings));
        },
        remove(i) { native.seqRemove(this._id, i); },
        move(i, to, j) {
            if (!(to instanceof Sequence))
                throw new TypeError("move: the second argument must be a sequence");
            native.seqMove(this._id, i, to._id, j);
        },
        *[Symbol.iterator]() {
            const n = this.length;
            for (let i = 0; i < n; ++i)
                yield this.at(i);
        },
        toString() { return "[sequence of " + this.length + "]"; }
    };
    function sequence(id) { return wrap(sequences, id, id => Object.seal(new Sequence(id))); }

    // ---- Agents, pages and spots ----
    const recordFields = {
        agent: { name: true, character: false, system: false, voice: true, agreeableness: true,
                 activity: true, x: true, y: true, spot: false },
        page: { ref: true },
        spot: { name: true, x: true, y: true }
    };
    function record(kind, id) {
        return wrap(records[kind], id, id => {
            const object = {};
            Object.defineProperty(object, "_id", { value: id });
            for (const field in recordFields[kind]) {
                const descriptor = { get() { return native.recordGet(kind, id, field); }, enumerable: true };
                descriptor.set = recordFields[kind][field]
                    ? function (value) { native.recordSet(kind, id, field, value); }
                    : refuseWrite(field);
                Object.defineProperty(object, field, descriptor);
            }
            return Object.seal(object);
        });
    }
    function findRecord(list, key, value, what) {
        if (typeof value === "string") {
            const found = list.find(item => item[key] === value);
            if (!found)
                throw new RangeError(what + ": no " + what.replace(/^remove/, "").toLowerCase() + " is named \"" + value + "\"");
            return found;
        }
        if (!value || value._id === undefined)
            throw new TypeError(what + ": give a name or the object itself");
        return value;
    }

    // ---- Documents ----
    function Document(id) { Object.defineProperty(this, "_id", { value: id }); }
    Document.prototype = {
        get path() { return native.docGet(this._id, "path"); },
        get modified() { return native.docGet(this._id, "modified"); },
        get agents() { return Object.freeze(native.docGet(this._id, "agents").map(i => record("agent", i))); },
        get pages() { return Object.freeze(native.docGet(this._id, "pages").map(i => record("page", i))); },
        get spots() { return Object.freeze(native.docGet(this._id, "spots").map(i => record("spot", i))); },
        get labels() { return Object.freeze(native.docGet(this._id, "labels").map(element)); },
        get root() { return sequence(native.docGet(this._id, "root")); },
        save(path, options) {
            if (typeof path === "object" && path !== null) { options = path; path = undefined; }
            native.save(this._id, path || "", !!(options && options.force));
        },
        convert(path, options) {
            if (typeof path === "object" && path !== null) { options = path; path = undefined; }
            return native.convert(this._id, path || "", !!(options && options.force));
        },
        problems() {
            return native.problems(this._id).map(p => Object.freeze(Object.assign(p, { element: element(p.element) })));
        },
        undo() { native.undo(this._id); },
        redo() { native.redo(this._id); },
        close() { native.close(this._id); },
        addAgent(settings) { return record("agent", native.addAgent(this._id, settings)); },
        addPage(ref) { return record("page", native.addPage(this._id, ref)); },
        addSpot(name, x, y) { return record("spot", native.addSpot(this._id, name, x, y)); },
        removeAgent(agent) {
            native.removeRecord(this._id, "agent", { handle: findRecord(this.agents, "name", agent, "removeAgent")._id });
        },
        removePage(page) {
            native.removeRecord(this._id, "page", { handle: findRecord(this.pages, "ref", page, "removePage")._id });
        },
        removeSpot(spot, options) {
            native.removeRecord(this._id, "spot", { handle: findRecord(this.spots, "name", spot, "removeSpot")._id,
                                                    force: !!(options && options.force) });
        }
    };
    function documentOf(id) { return wrap(documents, id, id => Object.seal(new Document(id))); }

    const kinds = Object.keys(kindFields);
    const korvel = {
        args: Object.freeze(args.slice()),
        open(path) { return documentOf(native.open(String(path))); },
        newDocument() { return documentOf(native.newDocument()); },
        get document() { return documentOf(native.editorDocument()); },
        create(kind, settings) {
            if (!kinds.includes(kind))
                throw new RangeError("kind: \"" + kind + "\" is no kind of element (" + kinds.join(", ") + ")");
            return Object.freeze(new Detached(kind, settings || {}));
        },
        files(folder, pattern) { return native.files(String(folder), pattern === undefined ? "*" : String(pattern)); },
        readText(path) { return native.readText(String(path)); },
        writeText(path, text) { native.writeText(String(path), String(text)); }
    };
    function show(value) {
        if (typeof value === "string")
            return value;
        if (value instanceof Error)
            return String(value);
        if (typeof value === "object" && value !== null && !(value instanceof Element) && !(value instanceof Sequence))
            try { return JSON.stringify(value); } catch (e) { }
        return String(value);
    }
    const console = {
        log(...values) { native.log(values.map(show).join(" ")); }
    };
    console.info = console.log;
    console.warn = console.log;
    console.error = console.log;
    return { korvel: Object.freeze(korvel), console: Object.freeze(console) };
})
)js";

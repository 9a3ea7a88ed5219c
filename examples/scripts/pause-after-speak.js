// Puts a pause after every speak of one agent, wherever it stands: in the
// main sequence, a branch of a par or a test of a consult.
//
//   korvel-cli run pause-after-speak.js FILE AGENT [MS]
//
// MS is 300 unless given; the file is saved in place. Run from the editor's
// Tools menu, it changes the open script, for the first agent, as one undo
// step.
const inEditor = korvel.document !== null;
const document = inEditor ? korvel.document : korvel.open(korvel.args[0]);
const agent = inEditor ? (document.agents[0] || {}).name : korvel.args[1];
const ms = Number(korvel.args[2] || 300);
if (!agent)
    throw new Error("usage: pause-after-speak.js FILE AGENT [MS]");

let added = 0;
function visit(sequence) {
    for (let i = 0; i < sequence.length; ++i) {
        const element = sequence.at(i);
        if (element.kind === "par")
            element.branches.forEach(visit);
        else if (element.kind === "consult")
            element.tests.forEach(test => visit(test.sequence));
        else if (element.kind === "speak" && element.agent === agent) {
            const next = sequence.at(i + 1);
            if (!next || next.kind !== "pause") {
                sequence.insert(i + 1, korvel.create("pause", { pause: ms }));
                ++added;
            }
            ++i;   // past the pause
        }
    }
}
visit(document.root);
if (!inEditor)
    document.save();
console.log(added + " pause(s) of " + ms + " ms after " + agent + "'s speaks");

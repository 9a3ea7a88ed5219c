// Writes every sentence of the scripts of a folder as CSV, for the sheet
// that voice actors record from: the file, the element's path, the agent
// and the sentence.
//
//   korvel-cli run voice-sheet.js FOLDER OUT.csv [AGENT]
//
// A path counts elements from 0: "4" is the fifth element of the main
// sequence, "7/b2/0" the first element of the second branch of the par at
// 7, "9/t1/3" the fourth element in the first test of the consult at 9.
// With AGENT, only that agent's sentences are written.
const [folder, output, onlyAgent] = korvel.args;
if (!folder || !output)
    throw new Error("usage: voice-sheet.js FOLDER OUT.csv [AGENT]");

function field(text) {
    return /[",\n]/.test(text) ? '"' + text.replace(/"/g, '""') + '"' : text;
}

const rows = ["file,path,agent,sentence"];
function visit(file, sequence, prefix) {
    for (let i = 0; i < sequence.length; ++i) {
        const element = sequence.at(i);
        const path = prefix + i;
        if (element.kind === "speak" || element.kind === "think") {
            if (!onlyAgent || element.agent === onlyAgent)
                for (const sentence of element.sentences)
                    rows.push([file, path, element.agent || "", sentence].map(field).join(","));
        } else if (element.kind === "par") {
            element.branches.forEach((branch, b) => visit(file, branch, path + "/b" + (b + 1) + "/"));
        } else if (element.kind === "consult") {
            element.tests.forEach((test, t) => visit(file, test.sequence, path + "/t" + (t + 1) + "/"));
        }
    }
}
for (const path of korvel.files(folder, "*.xlo")) {
    const document = korvel.open(path);
    visit(path.slice(path.lastIndexOf("/") + 1), document.root, "");
    document.close();
}
korvel.writeText(output, rows.join("\n") + "\n");
console.log((rows.length - 1) + " sentence(s) written to " + output);

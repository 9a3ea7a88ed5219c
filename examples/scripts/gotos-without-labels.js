// Lists the go-tos whose label is not in their script, across a folder.
//
//   korvel-cli run gotos-without-labels.js FOLDER
//
// One line per go-to, FILE:LINE: TEXT, then how many there are. The script
// fails (exit status 1) when it found any, so that a build can stop on it.
const folder = korvel.args[0];
if (!folder)
    throw new Error("usage: gotos-without-labels.js FOLDER");

let found = 0;
for (const path of korvel.files(folder, "*.xlo")) {
    const document = korvel.open(path);
    for (const problem of document.problems())
        if (problem.id === "goto-undefined") {
            console.log(path + ":" + problem.line + ": " + problem.text);
            ++found;
        }
    document.close();
}
console.log(found + " go-to(s) without a label");
if (found > 0)
    throw new Error(found + " go-to(s) without a label");

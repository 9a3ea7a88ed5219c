// Renames an agent in every script of a folder.
//
//   korvel-cli run rename-agent.js FOLDER OLD NEW
//
// Each .xlo file that declares OLD is saved with the agent called NEW;
// every element, emotion and stage that used the agent follows it. A file
// that opened with messages is left alone, since saving it would lose what
// could not be read.
const [folder, oldName, newName] = korvel.args;
if (!folder || !oldName || !newName)
    throw new Error("usage: rename-agent.js FOLDER OLD NEW");

let renamed = 0;
for (const path of korvel.files(folder, "*.xlo")) {
    const document = korvel.open(path);
    const agent = document.agents.find(a => a.name === oldName);
    if (agent) {
        agent.name = newName;
        try {
            document.save();
            console.log(path + ": renamed " + oldName + " to " + newName);
            ++renamed;
        } catch (error) {
            console.log(path + ": left alone: " + error.message);
        }
    }
    document.close();
}
console.log(renamed + " file(s) changed");

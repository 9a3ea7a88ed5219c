#pragma once

// Ids of the undo commands that merge with their predecessor of the same
// id (QUndoCommand::id); commands that never merge keep the default -1.
enum CommandMergeId : int {
    kMergeAgentField = 1,
    kMergeSpotPosition = 2,
};

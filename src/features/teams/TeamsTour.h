#pragma once
// The screenshot tour's stops of the troop windows and the bag, each opened as its usual opener
// opens it on the sample player.
namespace teams_tour {
void AddTroopAndBagStops();
// The slot pickers, the swap question, the conditional editor and the alliance war editor.
void AddEditorStops();
}

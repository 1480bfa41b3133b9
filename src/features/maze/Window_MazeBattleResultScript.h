#pragma once
// The maze battle's result (3201): the campaign result's reveal of tokens, drops and gained units
// (or its defeat rows), whose only way on is back to the maze screen.
#include "battle/presentation/Window_BattleResultScript.h"

class Window_MazeBattleResultScript : public Window_BattleResultScript {
public:
    static constexpr int Id = 3201;

    void onHandleMaze();
    // The back key and the backdrop lead back to the maze too: hiding the window alone would
    // leave the player on the hidden battle screen.
    void OnBack() override { onHandleMaze(); }
    bool IsAutoClose() override { return false; }

protected:
    void OnInit() override;
    void OnData() override;
    void OnOpen() override;
    void OnClose() override;
    void initToken() override;

private:
    void doNext();
    void returnToMaze();
    bool returning_ = false;
};

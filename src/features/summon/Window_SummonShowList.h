#pragma once
// The result list (2104): every result of the latest draw in the server's order, one row each,
// the month hero's repeats included; its confirm button leaves the results for the pool window.
#include "config/tables/ConfHero.h"
#include "config/tables/ConfTroops.h"
#include "ui/DialogWindow.h"

class ScrollViewLoop;

// One row: the result's element frame, name, stars, type, portrait or troop pictures, and the
// month-hero label while the month hero's event is open.
class SummonHeroItemScript {
public:
    static void SetData(engine::SceneObject* row, const ConfHero& hero);
    static void SetTroopData(engine::SceneObject* row, const ConfTroops& troop);

private:
    static void element(engine::SceneObject* row, int relation, const std::string& name, int star);
};

class Window_SummonShowList : public DialogWindow {
public:
    static constexpr int Id = 2104;
    static constexpr int kRowObjects = 6;
    void OnBack() override;
    int totalLen() const { return totalLen_; }
    ScrollViewLoop* list() const;

protected:
    void OnInit() override;
    void OnOpen() override;

private:
    void UpdateHeroItemInfo(int index, engine::SceneObject* row);
    int totalLen_ = 0;
};

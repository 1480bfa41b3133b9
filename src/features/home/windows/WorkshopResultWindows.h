#pragma once
// The small windows that show what a finished forge or camp step gave: a forge research's product
// (1703), a camp research's hero kind (1603), and crafted items collected (1705).
#include "features/home/models/HomeWindowParams.h"
#include "ui/DialogWindow.h"

class Window_BuildCraftResearchDone : public DialogWindow {
public:
    static constexpr int Id = 1703;

protected:
    void OnInit() override;
    void OnOpen() override;
};

class Window_BuildTrainResearchDone : public DialogWindow {
public:
    static constexpr int Id = 1603;

protected:
    void OnInit() override;
    void OnOpen() override;
};

class Window_BuildCraftDone : public DialogWindow {
public:
    using Param = Window_BuildCraftDoneParam;
    static constexpr int Id = 1705;
    static constexpr int kForgeWindow = 1701;
    // "{0} <color=#a1ff9d>X{1}</color> ": the name and the count in capitals, the tag as written.
    static std::string NameText(const std::string& name, int count);

protected:
    void OnInit() override;
    void OnOpen() override;

private:
    Param m_Param;
};

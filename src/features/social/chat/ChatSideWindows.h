#pragma once
// The chat's side windows: the room list (2005), the block list (2002), the rules (2003) and the
// report (2004). Each is made once and refilled on every open.
#include <optional>
#include <string>
#include <vector>

#include "engine/Selectable.h"
#include "protocol/schema/records.pb.h"
#include "ui/DialogWindow.h"
#include "ui/NotificationManager.h"

// Language room types in one list, the sub-rooms of the selected type in the other; OK moves the
// player to the chosen sub-room.
class Window_ChatRoomListScript : public DialogWindow {
public:
    static constexpr int Id = 2005;
    // The sub-room key of a room id: its part after "#".
    static std::string SubRoomKey(const std::string& roomId);

    void OnSelectChatRoom();
    void SelectRoomType(int index);
    void SelectSubRoom(int index);
    const std::string& currentSelectRoomId() const { return currentSelectRoomId_; }
    const std::vector<engine::SceneObject*>& TypeRows() const { return typeRows_; }
    const std::vector<engine::SceneObject*>& SubRows() const { return subRows_; }

protected:
    void OnInit() override;
    void OnOpen() override;
    void OnClose() override;

private:
    void OnRoomList();
    void OnUpdateSubTypeList();
    void CloseList();

    std::string currentSelectRoomId_;
    int currentLanguageIndex = 0, currentRoomIndex = 0;
    std::vector<engine::SceneObject*> typeRows_, subRows_;
    std::vector<std::int32_t> typeRowTypes_;  // the room type of each of typeRows_
    MsgCallbackForVoid onRoomList_{this, &Window_ChatRoomListScript::OnRoomList};
};

// The players the player blocked, each with an unblock that asks first.
class Window_ChatBlockListScript : public DialogWindow {
public:
    static constexpr int Id = 2002;
    const std::vector<engine::SceneObject*>& Rows() const { return rows_; }

protected:
    void OnInit() override;
    void OnOpen() override;
    void OnClose() override;

private:
    void OnBlackList();
    void ClearRows();

    std::vector<engine::SceneObject*> rows_;
    MsgCallbackForVoid onBlackList_{this, &Window_ChatBlockListScript::OnBlackList};
};

// The chat rules.
class Window_ChatRuleScript : public DialogWindow {
public:
    static constexpr int Id = 2003;
    static constexpr int HeroSn = 2302;  // the figure beside the rules

protected:
    void OnInit() override;
    void OnOpen() override;
};

// Reports a message for one of four reasons and blocks its sender.
class Window_ChatReportScript : public DialogWindow {
public:
    static constexpr int Id = 2004;
    // The first reason on in the window's order, 1 to 4; 1 when none is.
    int GetReportIndex() const;
    void UpdateReportStatus();
    void OnReport();
    // The reply to a sent report: a toast says how it went. Replies to no report of this run say
    // nothing.
    static void OnReportResult(const std::any& ret);

protected:
    void OnInit() override;
    void OnData() override;
    void OnOpen() override;
    void OnClose() override;

private:
    std::optional<msg::DPellioMessageInfo> message_;
    std::vector<engine::Toggle*> reasons_;
};

#pragma once
// The avatar shop (2311): the featured offer, then the regular offers four to a row; each cell shows
// its head frame, avatar picture or pin, its price or that it is owned, and buys for gems after a
// gem-cost confirmation. The offers and what the player owns come from the server.
#include <any>

#include "engine/Component.h"
#include "engine/Delegate.h"
#include "protocol/schema/records.pb.h"
#include "ui/DialogWindow.h"
#include "ui/LoopListView.h"
#include "ui/NotificationManager.h"

// One offer: picture, name, kind, title, price or owned state; look and buy buttons.
class BuyHeadItemScript : public engine::Copyable<BuyHeadItemScript> {
public:
    virtual void Init();
    virtual void SetData(const msg::DAvatarGiftInfo* info);
    virtual void UpdateView();
    void OnBuy();
    const msg::DAvatarGiftInfo* Offer() const { return has_ ? &info_ : nullptr; }

protected:
    void bindOnce();
    msg::DAvatarGiftInfo info_;
    bool has_ = false;
    bool bound_ = false;
};

// The featured offer, with its own count-down.
class BuyHeadItemScript1 : public engine::Copyable<BuyHeadItemScript1, BuyHeadItemScript> {
protected:
    void Update() override;
};

// A regular offer's cell.
class BuyHeadItemScript2 : public engine::Copyable<BuyHeadItemScript2, BuyHeadItemScript> {};

// A row of four regular offers under the count-down of the first regular offer.
class BuyHeadItemsScript : public engine::Copyable<BuyHeadItemsScript> {
public:
    static constexpr int Cells = 4;
    BuyHeadItemScript2* Cell(int index) const;
    void Fill(int row, const std::vector<msg::DAvatarGiftInfo>& offers, const msg::DAvatarGiftInfo& countdown);

protected:
    void Update() override;

private:
    msg::DAvatarGiftInfo countdown_;
};

class Window_BuyHeadScript : public DialogWindow {
public:
    static constexpr int Id = 2311;
    static constexpr int CellsPerRow = 4;
    // The featured row and one row per four further offers; none without offers.
    static int RowCount(int offers);
    LoopListView& List() { return list_; }
    void Refresh();

protected:
    void OnInit() override;
    void OnData() override;
    void OnOpen() override;
    void OnClose() override;

private:
    engine::SceneObject* row(LoopListView& view, int index);
    void onChange() { Refresh(); }

    LoopListView list_;
    MsgCallbackForVoid onAvatars_{this, &Window_BuyHeadScript::onChange};
};

// The seconds left of an offer, on the server clock.
std::int64_t AvatarOfferSecondsLeft(const msg::DAvatarGiftInfo& offer);

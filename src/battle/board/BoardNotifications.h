#pragma once
#include "ui/NotificationManager.h"

// The names posted as a move resolves and the board's turn ends, by the live board and the
// simulator's alike. Each caches its entry on the bus, so the senders share one object a name.
namespace BoardNotifications {
inline const NotificationName ComboPlay{"ApplicationCMD_COMBO_PLAY"};
inline const NotificationName ComboStop{"ApplicationCMD_COMBO_STOP"};
inline const NotificationName StopSupporter{"StopSupporter"};
inline const NotificationName RefreshTime{"RefreshTime"};
inline const NotificationName AutoBattle{"ApplicationCMD_AUTO_BATTLE"};
}  // namespace BoardNotifications

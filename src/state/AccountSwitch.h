#pragma once

// What belongs to an account and must not survive a switch to another one: the player's identity,
// statistics and level, the collections, the teams, the album and the bought avatar parts. Called
// on an account switch only; a reconnect or a re-login of the same account keeps everything, and
// the next login record and init pushes fill it again.
class AccountSwitch {
public:
    static void Reset();
};

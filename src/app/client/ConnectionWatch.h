#pragma once
#include <string>

// The game connection as the run after the login sees it: a cut is said once as it happens (the
// client resumes the session on its own), and a resume that fails, which takes the client back to
// the login window, is said once too. A wait of the run that the cut or the failed resume makes
// hopeless ends at once on the reason this gives.
class ConnectionWatch {
public:
    ConnectionWatch();
    ~ConnectionWatch();
    ConnectionWatch(const ConnectionWatch&) = delete;
    ConnectionWatch& operator=(const ConnectionWatch&) = delete;

    // How many cuts so far; a wait compares it with its count at its start.
    int Cuts() const { return cuts_; }
    // True while the connection is down, or up again with its resume unanswered, and its session
    // not yet given up.
    bool Resuming() const { return (down_ || resuming_) && !GaveUp(); }
    // True once the client gave the session up and went back to the login window.
    bool GaveUp() const;
    // The cause in words, for a final line: the last cut, with what the receive could not take.
    std::string Why() const;

private:
    void onLost();
    void onBack();
    void onReconnected();
    bool down_ = false;
    bool resuming_ = false;
    int cuts_ = 0;
    std::string fault_;
    mutable bool gaveUpTold_ = false;
};

#pragma once
#include "protocol/schema/maze.pb.h"
#include "state/HandlerTable.h"

// The maze's seven server messages, each handed unchanged to one MazeModel operation.
class SCMazeHandler : public HandlerTable<SCMazeHandler> {
public:
    SCMazeHandler();
    // Registers the handler with the dispatch table (the feature's start).
    static void Start();

    void OnSCMazeEnter(const msg::SCMazeEnter& msg);
    void OnSCMazeMove(const msg::SCMazeMove& msg);
    void OnSCMazeExit(const msg::SCMazeExit& msg);
    void OnSCMazeTimeOut(const msg::SCMazeTimeOut& msg);
    void OnSCUpdateMazeSkill(const msg::SCUpdateMazeSkill& msg);
    void OnSCMazeSkillSelect(const msg::SCMazeSkillSelect& msg);
    void OnSCUpdateMazeHerosStatus(const msg::SCUpdateMazeHerosStatus& msg);
};

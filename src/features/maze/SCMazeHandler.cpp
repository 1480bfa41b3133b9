/*
 * Routes the server's maze messages to the shared MazeModel: the constructor ties each message id
 * to a member function, and that function passes the message on, keeping nothing itself.
 */
#include "features/maze/SCMazeHandler.h"

#include <memory>

#include "features/maze/MazeModel.h"
#include "protocol/MsgDef.h"

// Construction alone fills the table, so a new message needs a bind line here as well as its own
// function.
SCMazeHandler::SCMazeHandler() {
    using D = msg::MsgDef;
    bind(D::SCMazeEnter, &SCMazeHandler::OnSCMazeEnter);
    bind(D::SCMazeMove, &SCMazeHandler::OnSCMazeMove);
    bind(D::SCMazeExit, &SCMazeHandler::OnSCMazeExit);
    bind(D::SCMazeTimeOut, &SCMazeHandler::OnSCMazeTimeOut);
    bind(D::SCUpdateMazeSkill, &SCMazeHandler::OnSCUpdateMazeSkill);
    bind(D::SCMazeSkillSelect, &SCMazeHandler::OnSCMazeSkillSelect);
    bind(D::SCUpdateMazeHerosStatus, &SCMazeHandler::OnSCUpdateMazeHerosStatus);
}

// Ownership moves to the dispatch table and no pointer is kept here, so nothing in this class can
// take the handler back out.
void SCMazeHandler::Start() { MessageManger::Add(std::make_unique<SCMazeHandler>()); }

void SCMazeHandler::OnSCMazeEnter(const msg::SCMazeEnter& msg) { MazeModel::Instance().EnterMaze(msg); }
void SCMazeHandler::OnSCMazeMove(const msg::SCMazeMove& msg) { MazeModel::Instance().MazeMove(msg); }
void SCMazeHandler::OnSCMazeExit(const msg::SCMazeExit& msg) { MazeModel::Instance().ExitMaze(msg); }
void SCMazeHandler::OnSCMazeTimeOut(const msg::SCMazeTimeOut& msg) { MazeModel::Instance().UpdateTime(msg); }
void SCMazeHandler::OnSCUpdateMazeSkill(const msg::SCUpdateMazeSkill& msg) { MazeModel::Instance().OnSCUpdateMazeSkill(msg); }
void SCMazeHandler::OnSCMazeSkillSelect(const msg::SCMazeSkillSelect& msg) { MazeModel::Instance().SCMazeSkillSelect(msg); }
void SCMazeHandler::OnSCUpdateMazeHerosStatus(const msg::SCUpdateMazeHerosStatus& msg) {
    MazeModel::Instance().OnSCUpdateMazeHerosStatus(msg);
}

// The registry of the server-message handlers: one object of every handler class, bound into the
// dispatch table at once at the first login and unbound at quit.
#pragma once

#include <map>
#include <memory>
#include <vector>

// A handler class: stateless, binds each of its methods to its message id.
class IMessageHandler {
public:
    virtual ~IMessageHandler() = default;
    virtual void Register() = 0;
    virtual void UnRigester() = 0;
};

class MessageManger {
public:
    // The handler objects in binding order. Each feature adds its handler class when its layer
    // starts (the classes live beside the models they feed), before Init runs.
    static std::vector<std::unique_ptr<IMessageHandler>>& RegersterList();
    // Request id to reply id of the requests treated as waiting; empty.
    static std::map<int, int>& MessageWaitingPairs();

    // Adds a handler object at the end of the list.
    static void Add(std::unique_ptr<IMessageHandler> handler);

    // Every handler's Register in list order, then the waiting pairs. A handler that throws ends
    // Init there and the error reaches the caller.
    static void Init();
    static void Dispose();

    // Forgets the handler objects, for a new run (tests).
    static void ResetRun();
};

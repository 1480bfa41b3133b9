#pragma once

// The config tables' part of start-up: the foundation's run-time constants read their tunable
// values (time-outs, the update and server-state addresses) from the client settings table.
class ConfigLayer {
public:
    static void Start();
};

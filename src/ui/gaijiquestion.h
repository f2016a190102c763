#pragma once
#include <exception>

// The program's mender for Screens: a character an action could not store for want of a code
// is offered to be registered as a 外字. On Yes it is, and true is returned, so the action runs
// again and stores it; false when the failure is another, the character cannot be a 外字, or
// the user says No. Throws DbError when the registering fails (every code taken, GAIJI.dbf
// unreadable).
bool RegisterAsGaiji(const std::exception& failure);

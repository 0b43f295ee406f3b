/*
 * Changes clients by undoing everything on the old one before client_ moves, then redoing it on
 * the new.
 */
#include "online/RoomListener.h"

void RoomListener::SetClient(engine::RoomClient& client) {
  const bool was = listening_;
  Listen(false);
  LeaveClient();
  client_ = &client;
  JoinClient();
  if (was) Listen(true);
}

void RoomListener::Listen(bool on) {
  if (on == listening_) return;
  listening_ = on;
  if (on)
    Client().AddCallbackTarget(this);
  else
    Client().RemoveCallbackTarget(this);
}

#pragma once
// A component's hold on one room client's callbacks: the main client unless SetClient names
// another (tests run two clients in one process). Listening is added and removed once each, and
// a change of client while listening moves the hold to the new client.
#include "platform/rooms/RoomClient.h"

class RoomListener : public engine::IRoomCallbacks {
 public:
  ~RoomListener() override { Listen(false); }

  void SetClient(engine::RoomClient& client);
  engine::RoomClient& Client() const { return client_ ? *client_ : engine::RoomClient::Main(); }

 protected:
  void Listen(bool on);
  // What else the listener keeps with its client (views): let go before a change of client,
  // taken up again with the new one.
  virtual void LeaveClient() {}
  virtual void JoinClient() {}

 private:
  engine::RoomClient* client_ = nullptr;
  bool listening_ = false;
};

#pragma once
// A world object that reacts to a tap on its collider (tower places).
class IOnClickColider {
 public:
  virtual ~IOnClickColider() = default;
  virtual void OnClickColider() = 0;
};

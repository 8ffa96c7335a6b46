// One process-wide instance of a class, made on first use and never deleted, so nothing
// depends on the order in which singletons would otherwise be torn down at exit.
#pragma once

template <typename T>
class TemplateSingleton {
 public:
  virtual ~TemplateSingleton() = default;

  static T* GetInstance() {
    if (instance == nullptr) instance = new T();
    return instance;
  }

 private:
  static inline T* instance = nullptr;
};

// The Java-call facility: look up a static method of a host class by class, name and JNI
// signature, then call it. A backend does the work: real JNI inside a Java VM, the in-process
// host on the desktop, RecordingJavaBackend in tests. With no backend every look-up fails, as a
// JNI look-up fails when the class or method is missing.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <variant>
#include <vector>

namespace tev {

// Arguments and results: void, int, long, boolean, String, byte[].
using JavaValue =
    std::variant<std::monostate, int32_t, int64_t, bool, std::string, std::vector<uint8_t>>;

class JavaBackend {
 public:
  virtual ~JavaBackend() = default;
  virtual bool HasStaticMethod(const std::string& cls, const std::string& name,
                               const std::string& signature) = 0;
  // A call that raises a Java exception answers void; the backend clears and logs it.
  virtual JavaValue CallStatic(const std::string& cls, const std::string& name,
                               const std::string& signature,
                               const std::vector<JavaValue>& args) = 0;
};

// A method that was found. It calls through the backend that found it, so it must not outlive
// that backend.
class JavaMethod {
 public:
  JavaValue Call(const std::vector<JavaValue>& args = {}) const;

  const std::string& ClassName() const { return cls_; }
  const std::string& Name() const { return name_; }
  const std::string& Signature() const { return signature_; }

 private:
  friend class JavaCall;
  JavaMethod(JavaBackend* backend, std::string cls, std::string name, std::string signature);

  JavaBackend* backend_;
  std::string cls_;
  std::string name_;
  std::string signature_;
};

class JavaCall {
 public:
  JavaCall() = delete;

  // The engine does not own the backend; null removes it.
  static void SetBackend(JavaBackend* backend);
  static JavaBackend* GetBackend();

  // Empty when there is no backend or it has no such method.
  static std::optional<JavaMethod> FindStaticMethod(const std::string& cls, const std::string& name,
                                                    const std::string& signature);
};

// The test double: methods are declared present with a scripted answer, and every call is
// recorded in order. Undeclared methods are not found.
class RecordingJavaBackend : public JavaBackend {
 public:
  struct Call {
    std::string cls;
    std::string name;
    std::string signature;
    std::vector<JavaValue> args;
    bool threw = false;
  };
  using Handler = std::function<JavaValue(const std::vector<JavaValue>& args)>;

  // Present; every call answers `result`.
  void Declare(const std::string& cls, const std::string& name, const std::string& signature,
               JavaValue result = {});
  // Present; every call answers what the handler returns. The handler may call back into the
  // game, as a host does when it answers at once.
  void DeclareHandler(const std::string& cls, const std::string& name, const std::string& signature,
                      Handler handler);
  // Present, but every call raises a Java exception (answers void, logs, records threw).
  void DeclareThrowing(const std::string& cls, const std::string& name,
                       const std::string& signature);
  void Undeclare(const std::string& cls, const std::string& name, const std::string& signature);

  const std::vector<Call>& Calls() const { return calls_; }
  // The calls of one method name, in order.
  std::vector<Call> CallsTo(const std::string& name) const;
  void ClearCalls() { calls_.clear(); }

  bool HasStaticMethod(const std::string& cls, const std::string& name,
                       const std::string& signature) override;
  JavaValue CallStatic(const std::string& cls, const std::string& name,
                       const std::string& signature, const std::vector<JavaValue>& args) override;

 private:
  struct Method {
    Handler handler;  // empty = throws
  };
  using Key = std::tuple<std::string, std::string, std::string>;

  std::map<Key, Method> methods_;
  std::vector<Call> calls_;
};

}  // namespace tev

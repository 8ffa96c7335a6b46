// The backend slot, method handles and the recording double.
#include "engine/platform/JavaCall.h"

#include <utility>

#include "engine/platform/Log.h"

namespace tev {

namespace {
// Null until SetBackend runs. It is a plain pointer with no lock, and each handle copies it at
// look-up, so a later SetBackend changes new look-ups but not handles already given out.
JavaBackend* g_backend = nullptr;
}  // namespace

JavaMethod::JavaMethod(JavaBackend* backend, std::string cls, std::string name,
                       std::string signature)
    : backend_(backend),
      cls_(std::move(cls)),
      name_(std::move(name)),
      signature_(std::move(signature)) {}

// Goes to the backend stored at look-up, not the current one, and does not ask again whether the
// method exists; the backend has to cope if it has gone since.
JavaValue JavaMethod::Call(const std::vector<JavaValue>& args) const {
  return backend_->CallStatic(cls_, name_, signature_, args);
}

void JavaCall::SetBackend(JavaBackend* backend) {
  g_backend = backend;
}

JavaBackend* JavaCall::GetBackend() {
  return g_backend;
}

std::optional<JavaMethod> JavaCall::FindStaticMethod(const std::string& cls,
                                                     const std::string& name,
                                                     const std::string& signature) {
  // The null test comes first, so HasStaticMethod runs only on an installed backend.
  if (g_backend == nullptr || !g_backend->HasStaticMethod(cls, name, signature)) {
    return std::nullopt;
  }
  return JavaMethod(g_backend, cls, name, signature);
}

void RecordingJavaBackend::Declare(const std::string& cls, const std::string& name,
                                   const std::string& signature, JavaValue result) {
  // The closure owns the result and returns a copy, so repeated calls give the same answer.
  DeclareHandler(cls, name, signature,
                 [result = std::move(result)](const std::vector<JavaValue>&) { return result; });
}

void RecordingJavaBackend::DeclareHandler(const std::string& cls, const std::string& name,
                                          const std::string& signature, Handler handler) {
  // Assignment replaces an earlier declaration with the same class, name and signature.
  methods_[Key(cls, name, signature)] = Method{std::move(handler)};
}

void RecordingJavaBackend::DeclareThrowing(const std::string& cls, const std::string& name,
                                           const std::string& signature) {
  // The default Method has an empty handler, which CallStatic takes as the sign to throw.
  methods_[Key(cls, name, signature)] = Method{};
}

void RecordingJavaBackend::Undeclare(const std::string& cls, const std::string& name,
                                     const std::string& signature) {
  methods_.erase(Key(cls, name, signature));
}

// Matches on the name alone, so calls to overloads and to other classes with that name are
// included.
std::vector<RecordingJavaBackend::Call> RecordingJavaBackend::CallsTo(
    const std::string& name) const {
  std::vector<Call> matching;
  for (const Call& call : calls_) {
    if (call.name == name) matching.push_back(call);
  }
  return matching;
}

bool RecordingJavaBackend::HasStaticMethod(const std::string& cls, const std::string& name,
                                           const std::string& signature) {
  return methods_.count(Key(cls, name, signature)) != 0;
}

JavaValue RecordingJavaBackend::CallStatic(const std::string& cls, const std::string& name,
                                           const std::string& signature,
                                           const std::vector<JavaValue>& args) {
  const auto found = methods_.find(Key(cls, name, signature));
  // Recorded before any handler runs: calls made from inside a handler land after this one, and
  // calls_.back() below is still this call.
  calls_.push_back(Call{cls, name, signature, args, false});
  // Reached when a handle is used after its method was undeclared.
  if (found == methods_.end()) {
    Log("JavaCall : no method %s.%s%s", cls.c_str(), name.c_str(), signature.c_str());
    calls_.back().threw = true;
    return {};
  }
  if (!found->second.handler) {
    Log("JavaCall : exception in %s.%s%s", cls.c_str(), name.c_str(), signature.c_str());
    calls_.back().threw = true;
    return {};
  }
  // A copy: the handler may declare or undeclare methods while it runs.
  const Handler handler = found->second.handler;
  return handler(args);
}

}  // namespace tev

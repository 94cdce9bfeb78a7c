/*
 * Carries calls both ways between C++ and Java by reflection. An outgoing call boxes its
 * arguments, lists the public constructors or methods of the class, scores them against those
 * arguments, invokes the best one and unboxes the answer. An incoming call arrives at one native
 * function with a numeric id, which a mutex-guarded table maps to the C++ handler of that proxy.
 * Create registers that function before it hands out a bridge, so it is in place before a proxy
 * can exist. Impl::Failed logs and clears Java exceptions along the way, and the caller then gets
 * null.
 */
#if KICKBACK_HAS_JNI

#include "platform/services/sdk/jni_java_bridge.h"

#include <mutex>
#include <unordered_map>

#include "platform/core/log.h"
#include "platform/services/sdk/jni_runtime.h"

namespace {

// The native side of every proxy, by the id its Java invocation handler carries. An id outlives
// nothing: once its JavaRef is gone, a late call from Java raises an exception there.
struct ProxyEntry {
  // Sharing the Impl keeps its cached classes usable for a proxy call that arrives after the
  // bridge itself is gone.
  std::shared_ptr<JniJavaBridge::Impl> impl;
  JavaProxyHandler handler;
};
std::mutex proxyMutex;
std::unordered_map<jlong, std::shared_ptr<ProxyEntry>> proxies;
// Ids start at 1 because JniObject takes 0 to mean that it is not a proxy.
jlong nextProxyId = 1;

std::shared_ptr<ProxyEntry> FindProxy(jlong id) {
  // The lock covers the lookup alone. The caller gets a shared copy of the entry, so the handler
  // runs unlocked, may create or release proxies itself, and survives a release in the middle of
  // its own call.
  std::lock_guard lock(proxyMutex);
  auto it = proxies.find(id);
  return it == proxies.end() ? nullptr : it->second;
}

// The parameters after the class must match the signature string given to RegisterNatives in
// Create: a long, a string and an object array.
jobject JNICALL InvokeNative(JNIEnv* env, jclass, jlong id, jstring method, jobjectArray args) {
  std::shared_ptr<ProxyEntry> entry = FindProxy(id);
  if (!entry) {
    jclass illegal = env->FindClass("java/lang/IllegalStateException");
    // ThrowNew just marks the exception as pending. Java sees it once this function returns, and
    // the null result is then ignored.
    if (illegal) env->ThrowNew(illegal, "the native side of this proxy has been released");
    return nullptr;
  }
  JniJavaBridge::Impl& impl = *entry->impl;
  std::string name = impl.ReadString(env, method);
  std::vector<JavaValue> values = impl.UnboxAll(env, args);
  // A C++ exception must not unwind through the JVM's frames, so both catch clauses turn it into a
  // pending Java exception.
  try {
    JavaValue result = entry->handler(name, values);
    return impl.Box(env, result);
  } catch (const std::exception& e) {
    env->ThrowNew(impl.runtimeExceptionClass, e.what());
  } catch (...) {
    env->ThrowNew(impl.runtimeExceptionClass, "native proxy handler failed");
  }
  return nullptr;
}

// How well the argument fits a parameter: 0 not at all, 1 by widening or subtyping, 2 exactly.
int Fit(JNIEnv* env, const JniJavaBridge::Impl& impl, jclass param, jobject arg) {
  // Parameters of reference type, including boxes such as Integer, are judged by isInstance. A
  // null argument fits them with 1, so it counts as less than an exact match.
  if (env->CallBooleanMethod(param, impl.isPrimitive) == JNI_FALSE) {
    if (!arg) return 1;
    if (env->CallBooleanMethod(param, impl.isInstance, arg) == JNI_FALSE) return 0;
    jobject cls = env->CallObjectMethod(arg, impl.getClass);
    int fit = env->IsSameObject(cls, param) ? 2 : 1;
    env->DeleteLocalRef(cls);
    return fit;
  }
  // A primitive parameter cannot take null.
  if (!arg) return 0;
  auto is = [&](jclass type) { return env->IsSameObject(param, type) == JNI_TRUE; };
  // For primitives the score follows Java's widening rules: a boxed Integer scores 2 for int and 1
  // for long, float or double, but 0 for short. A Double does not fit float, since that would
  // narrow it.
  if (env->IsInstanceOf(arg, impl.booleanClass)) return is(impl.booleanType) ? 2 : 0;
  if (env->IsInstanceOf(arg, impl.integerClass))
    return is(impl.intType) ? 2 : (is(impl.longType) || is(impl.floatType) || is(impl.doubleType)) ? 1 : 0;
  if (env->IsInstanceOf(arg, impl.longClass))
    return is(impl.longType) ? 2 : (is(impl.floatType) || is(impl.doubleType)) ? 1 : 0;
  if (env->IsInstanceOf(arg, impl.doubleClass)) return is(impl.doubleType) ? 2 : 0;
  return 0;
}

// The best-fitting member (Method or Constructor) among `members` for the boxed arguments; the
// name is checked for methods only. nullptr when none fits.
jobject PickMember(JNIEnv* env, const JniJavaBridge::Impl& impl, jobjectArray members, jmethodID paramsOf,
                   std::string_view name, jobjectArray args) {
  jsize argc = env->GetArrayLength(args);
  jobject best = nullptr;
  // Starting below 0 lets a member without parameters win with its score of 0.
  int bestScore = -1;
  for (jsize i = 0, n = env->GetArrayLength(members); i < n; ++i) {
    jobject member = env->GetObjectArrayElement(members, i);
    // Constructors are searched with an empty name, which skips this test.
    if (!name.empty()) {
      auto memberName = static_cast<jstring>(env->CallObjectMethod(member, impl.methodGetName));
      bool same = impl.ReadString(env, memberName) == name;
      env->DeleteLocalRef(memberName);
      if (!same) {
        env->DeleteLocalRef(member);
        continue;
      }
    }
    auto params = static_cast<jobjectArray>(env->CallObjectMethod(member, paramsOf));
    // A wrong parameter count gives -1, which skips the loop below. Otherwise the fits add up: for
    // an Integer and a String, f(long, String) scores 1 + 2 = 3 and f(int, String) scores 2 + 2 =
    // 4 and wins. One argument that does not fit drops the score back to -1 and ends the loop.
    int score = env->GetArrayLength(params) == argc ? 0 : -1;
    for (jsize k = 0; score >= 0 && k < argc; ++k) {
      auto param = static_cast<jclass>(env->GetObjectArrayElement(params, k));
      jobject arg = env->GetObjectArrayElement(args, k);
      int fit = Fit(env, impl, param, arg);
      score = fit == 0 ? -1 : score + fit;
      // Local references are released on each round, because a class can have many methods and the
      // table of local references is limited.
      env->DeleteLocalRef(param);
      if (arg) env->DeleteLocalRef(arg);
    }
    env->DeleteLocalRef(params);
    // The strict comparison keeps the member listed first when scores are equal.
    if (score > bestScore) {
      if (best) env->DeleteLocalRef(best);
      best = member;
      bestScore = score;
    } else {
      env->DeleteLocalRef(member);
    }
  }
  return best;
}

void MakeAccessible(JNIEnv* env, const JniJavaBridge::Impl& impl, jobject member) {
  // Public members of non-public classes (anonymous implementations) need it; a refusal only
  // means the call itself will report why it failed.
  if (impl.setAccessible) env->CallVoidMethod(member, impl.setAccessible, JNI_TRUE);
  // A pending exception would make the following reflective call invalid JNI use.
  env->ExceptionClear();
}

}  // namespace

// Called when the JniObject of a proxy is destroyed, or when making the proxy failed. A call
// already in progress holds its own share of the entry.
void ReleaseProxyHandler(jlong id) {
  std::lock_guard lock(proxyMutex);
  proxies.erase(id);
}

std::unique_ptr<JniJavaBridge> JniJavaBridge::Create(JavaVM_* vm) {
  if (!vm) {
    Log::Error("JavaBridge: no JVM");
    return nullptr;
  }
  // Impl must live in a shared_ptr, because Unbox calls shared_from_this to wrap the objects it
  // returns.
  auto impl = std::make_shared<Impl>();
  impl->vm = vm;
  JNIEnv* env = impl->Env();
  if (!env || !impl->Init(env)) return nullptr;
  JNINativeMethod native{const_cast<char*>("invokeNative"),
                         const_cast<char*>("(JLjava/lang/String;[Ljava/lang/Object;)Ljava/lang/Object;"),
                         reinterpret_cast<void*>(&InvokeNative)};
  if (env->RegisterNatives(impl->handlerClass, &native, 1) != JNI_OK || impl->Failed(env, "registering invokeNative"))
    return nullptr;
  return std::unique_ptr<JniJavaBridge>(new JniJavaBridge(std::move(impl)));
}

JniJavaBridge::JniJavaBridge(std::shared_ptr<Impl> impl) : impl_(std::move(impl)) {}
JniJavaBridge::~JniJavaBridge() = default;

JavaRef JniJavaBridge::NewObject(std::string_view className, const std::vector<JavaValue>& args) {
  JNIEnv* env = impl_->Env();
  if (!env) return nullptr;
  LocalFrame frame(env, 64);
  jclass cls = impl_->FindClass(env, className);
  if (!cls) return nullptr;
  jobjectArray boxed = impl_->BoxAll(env, args);
  auto ctors = static_cast<jobjectArray>(env->CallObjectMethod(cls, impl_->getConstructors));
  if (impl_->Failed(env, Str("listing the constructors of ", className))) return nullptr;
  jobject ctor = PickMember(env, *impl_, ctors, impl_->ctorParams, {}, boxed);
  if (!ctor) {
    Log::Error(Str("JavaBridge: ", className, " has no public constructor for ", args.size(), " such arguments"));
    return nullptr;
  }
  MakeAccessible(env, *impl_, ctor);
  jobject object = env->CallObjectMethod(ctor, impl_->ctorNewInstance, boxed);
  if (impl_->Failed(env, Str("new ", className)) || !object) return nullptr;
  // The global reference stays valid on other threads and after this call, which a local one does
  // not. The JniObject takes it over and deletes it.
  return std::make_shared<JniObject>(impl_, env->NewGlobalRef(object), std::string(className));
}

JavaValue JniJavaBridge::CallMethod(const JavaRef& target, std::string_view method,
                                    const std::vector<JavaValue>& args) {
  // The cast gives null for an empty target as well as for another bridge's object, so both end
  // here before any JNI call.
  auto* object = dynamic_cast<JniObject*>(target.get());
  if (!object) {
    Log::Error(Str("JavaBridge: ", method, " called on ", target ? "an object of another bridge" : "a null object"));
    return {};
  }
  JNIEnv* env = impl_->Env();
  if (!env) return {};
  LocalFrame frame(env, 64);
  // The methods come from the object's runtime class, not from className(), which for a proxy is
  // the interface's name.
  jobject cls = env->CallObjectMethod(object->ref(), impl_->getClass);
  jobjectArray boxed = impl_->BoxAll(env, args);
  auto methods = static_cast<jobjectArray>(env->CallObjectMethod(cls, impl_->getMethods));
  if (impl_->Failed(env, Str("listing the methods of ", object->className()))) return {};
  jobject chosen = PickMember(env, *impl_, methods, impl_->methodParams, method, boxed);
  if (!chosen) {
    Log::Error(Str("JavaBridge: ", object->className(), " has no public method ", method, " for ", args.size(),
                   " such arguments"));
    return {};
  }
  MakeAccessible(env, *impl_, chosen);
  // Reflection boxes a primitive result and returns null for a void method, so Unbox handles both
  // without knowing the return type.
  jobject result = env->CallObjectMethod(chosen, impl_->methodInvoke, object->ref(), boxed);
  if (impl_->Failed(env, Str(object->className(), ".", method))) return {};
  return impl_->Unbox(env, result);
}

JavaValue JniJavaBridge::GetStaticField(std::string_view className, std::string_view field) {
  JNIEnv* env = impl_->Env();
  if (!env) return {};
  LocalFrame frame(env, 16);
  jclass cls = impl_->FindClass(env, className);
  if (!cls) return {};
  jobject reflected = env->CallObjectMethod(cls, impl_->getField, impl_->NewString(env, field));
  if (impl_->Failed(env, Str("finding the field ", className, ".", field))) return {};
  // Field.get ignores its receiver for a static field, so null is passed.
  jobject value = env->CallObjectMethod(reflected, impl_->fieldGet, nullptr);
  if (impl_->Failed(env, Str("reading ", className, ".", field))) return {};
  return impl_->Unbox(env, value);
}

JavaRef JniJavaBridge::CreateProxy(std::string_view interfaceName, JavaProxyHandler handler) {
  JNIEnv* env = impl_->Env();
  if (!env) return nullptr;
  LocalFrame frame(env, 16);
  jclass iface = impl_->FindClass(env, interfaceName);
  if (!iface) return nullptr;
  jlong id;
  {
    // The entry is stored first because the Java handler is constructed with its id, and a call
    // may come as soon as the proxy exists. The lock ends before Java is entered.
    std::lock_guard lock(proxyMutex);
    id = nextProxyId++;
    proxies[id] = std::make_shared<ProxyEntry>(ProxyEntry{impl_, std::move(handler)});
  }
  jobject invocationHandler = env->NewObject(impl_->handlerClass, impl_->handlerInit, id);
  jobjectArray interfaces = env->NewObjectArray(1, impl_->classClass, iface);
  // The proxy class is defined in the interface's own loader, since newProxyInstance requires a
  // loader that sees the interface.
  jobject loader = env->CallObjectMethod(iface, impl_->getClassLoader);
  // A failure in the three calls above is cleared here and leaves the proxy null, so the next test
  // still reaches the cleanup that removes the table entry.
  jobject proxy =
      impl_->Failed(env, Str("preparing a proxy for ", interfaceName))
          ? nullptr
          : env->CallStaticObjectMethod(impl_->proxyClass, impl_->newProxy, loader, interfaces, invocationHandler);
  if (impl_->Failed(env, Str("making a proxy for ", interfaceName)) || !proxy) {
    ReleaseProxyHandler(id);
    return nullptr;
  }
  return std::make_shared<JniObject>(impl_, env->NewGlobalRef(proxy), std::string(interfaceName), id);
}

#endif  // KICKBACK_HAS_JNI

/*
 * Provides what the bridge and the objects it hands out share: a JNI environment for the calling
 * thread, cached classes and method ids, error reporting, and conversion between Java objects and
 * C++ values. Init fills the cache once, and boxing, unboxing and class lookup depend on it. Env
 * attaches a native thread on first use, and a thread-local object detaches it when the thread
 * ends. Each JniObject holds a share of the Impl, so the cached references outlast the objects
 * that need them. Strings cross as UTF-16 and are converted to and from UTF-8 here.
 */
#if KICKBACK_HAS_JNI

#include "platform/services/sdk/jni_runtime.h"

#include "platform/core/log.h"
#include "platform/core/utf8.h"

namespace {

// Detaches, at thread exit, a thread that the bridge attached.
struct ThreadAttachment {
  // Stays null on a thread that was already attached when the bridge first met it, so such a
  // thread is not detached here.
  JavaVM* vm = nullptr;
  ~ThreadAttachment() {
    if (vm) vm->DetachCurrentThread();
  }
};
thread_local ThreadAttachment attachment;

jclass GlobalClass(JNIEnv* env, const char* name, std::vector<jobject>& owned) {
  jclass local = env->FindClass(name);
  if (!local) return nullptr;
  // FindClass returns a local reference, which is tied to this thread and frame. The global one
  // can be cached for all threads, and the list of owned references lets ~Impl delete it.
  auto global = static_cast<jclass>(env->NewGlobalRef(local));
  owned.push_back(global);
  return global;
}

jclass PrimitiveType(JNIEnv* env, jclass box, std::vector<jobject>& owned) {
  // FindClass cannot look up primitive types. Their Class objects sit in the TYPE field of the box
  // classes, so Integer.TYPE gives the class of int.
  jfieldID id = env->GetStaticFieldID(box, "TYPE", "Ljava/lang/Class;");
  if (!id) return nullptr;
  auto global = static_cast<jclass>(env->NewGlobalRef(env->GetStaticObjectField(box, id)));
  owned.push_back(global);
  return global;
}

}  // namespace

std::u16string Utf8ToUtf16(std::string_view in) {
  std::u16string out;
  out.reserve(in.size());
  for (size_t i = 0; i < in.size();) {
    // Next moves i forward itself, which is why the loop header has no increment.
    char32_t c = Utf8::Next(in, i);
    // Code points above 0xFFFF need a surrogate pair. For U+1F600 the remainder is 0xF600: its
    // upper bits give 0xD800 + 0x3D = 0xD83D and its low ten bits give 0xDC00 + 0x200 = 0xDE00.
    if (c >= 0x10000) {
      c -= 0x10000;
      out += static_cast<char16_t>(0xD800 + (c >> 10));
      out += static_cast<char16_t>(0xDC00 + (c & 0x3FF));
    } else {
      out += static_cast<char16_t>(c);
    }
  }
  return out;
}

std::string Utf16ToUtf8(std::u16string_view in) {
  std::string out;
  out.reserve(in.size());
  for (size_t i = 0; i < in.size(); ++i) {
    char32_t c = in[i];
    // A high surrogate counts as half of a pair only when a low one follows. 0xD83D and 0xDE00
    // give 0x10000 + 0xF400 + 0x200 = 0x1F600, and the extra increment skips the second half. The
    // length test comes first so that a high surrogate at the end does not read past the string.
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < in.size() && in[i + 1] >= 0xDC00 && in[i + 1] <= 0xDFFF) {
      c = 0x10000 + ((c - 0xD800) << 10) + (in[i + 1] - 0xDC00);
      ++i;
    } else if (c >= 0xD800 && c <= 0xDFFF) {
      c = 0xFFFD;  // a lone surrogate
    }
    Utf8::Append(out, c);
  }
  return out;
}

// Takes ownership of the global reference, which the destructor deletes, so callers pass a fresh
// one.
JniObject::JniObject(std::shared_ptr<JniJavaBridge::Impl> impl, jobject global, std::string className, jlong proxyId)
    : impl_(std::move(impl)), ref_(global), className_(std::move(className)), proxyId_(proxyId) {}

void ReleaseProxyHandler(jlong id);  // jni_java_bridge.cpp

JniObject::~JniObject() {
  // The table entry goes first, so a call from Java that arrives later finds no handler and gets
  // an exception.
  if (proxyId_) ReleaseProxyHandler(proxyId_);
  // The last reference may be dropped on a thread the JVM does not know, and Env attaches it for
  // the deletion. Without an environment the global reference cannot be deleted and is left.
  if (JNIEnv* env = impl_->Env()) env->DeleteGlobalRef(ref_);
}

// Runs after the bridge, the last JniObject and the last proxy entry have let go, since each of
// them holds a share.
JniJavaBridge::Impl::~Impl() {
  JNIEnv* env = Env();
  if (!env) return;
  for (jobject ref : owned) env->DeleteGlobalRef(ref);
}

bool JniJavaBridge::Impl::Init(JNIEnv* env) {
  LocalFrame frame(env, 32);
  // The handler class comes first because its class loader, read at the end of Init, serves all
  // later lookups by name.
  handlerClass = GlobalClass(env, JniJavaBridge::HANDLER_CLASS, owned);
  if (!handlerClass) {
    // This call mainly clears the pending exception. The id of toString is not looked up yet, so
    // its text cannot name the cause, and the next line names the class instead.
    Failed(env, "finding the invocation handler class");
    Log::Error(Str("JavaBridge: ", JniJavaBridge::HANDLER_CLASS, " is not on the class path"));
    return false;
  }
  objectClass = GlobalClass(env, "java/lang/Object", owned);
  classClass = GlobalClass(env, "java/lang/Class", owned);
  stringClass = GlobalClass(env, "java/lang/String", owned);
  booleanClass = GlobalClass(env, "java/lang/Boolean", owned);
  integerClass = GlobalClass(env, "java/lang/Integer", owned);
  longClass = GlobalClass(env, "java/lang/Long", owned);
  doubleClass = GlobalClass(env, "java/lang/Double", owned);
  floatClass = GlobalClass(env, "java/lang/Float", owned);
  shortClass = GlobalClass(env, "java/lang/Short", owned);
  byteClass = GlobalClass(env, "java/lang/Byte", owned);
  characterClass = GlobalClass(env, "java/lang/Character", owned);
  numberClass = GlobalClass(env, "java/lang/Number", owned);
  methodClass = GlobalClass(env, "java/lang/reflect/Method", owned);
  constructorClass = GlobalClass(env, "java/lang/reflect/Constructor", owned);
  fieldClass = GlobalClass(env, "java/lang/reflect/Field", owned);
  proxyClass = GlobalClass(env, "java/lang/reflect/Proxy", owned);
  runtimeExceptionClass = GlobalClass(env, "java/lang/RuntimeException", owned);
  invocationTargetClass = GlobalClass(env, "java/lang/reflect/InvocationTargetException", owned);
  if (Failed(env, "finding the core classes")) return false;
  // These read fields of the box classes, so they must follow the check above.
  booleanType = PrimitiveType(env, booleanClass, owned);
  intType = PrimitiveType(env, integerClass, owned);
  longType = PrimitiveType(env, longClass, owned);
  doubleType = PrimitiveType(env, doubleClass, owned);
  floatType = PrimitiveType(env, floatClass, owned);

  // Method ids are not references and need no release. They stay valid while their class is
  // loaded, which the global references in the owned list ensure.
  forName =
      env->GetStaticMethodID(classClass, "forName", "(Ljava/lang/String;ZLjava/lang/ClassLoader;)Ljava/lang/Class;");
  getName = env->GetMethodID(classClass, "getName", "()Ljava/lang/String;");
  getClassLoader = env->GetMethodID(classClass, "getClassLoader", "()Ljava/lang/ClassLoader;");
  getMethods = env->GetMethodID(classClass, "getMethods", "()[Ljava/lang/reflect/Method;");
  getConstructors = env->GetMethodID(classClass, "getConstructors", "()[Ljava/lang/reflect/Constructor;");
  getField = env->GetMethodID(classClass, "getField", "(Ljava/lang/String;)Ljava/lang/reflect/Field;");
  isPrimitive = env->GetMethodID(classClass, "isPrimitive", "()Z");
  isInstance = env->GetMethodID(classClass, "isInstance", "(Ljava/lang/Object;)Z");
  getClass = env->GetMethodID(objectClass, "getClass", "()Ljava/lang/Class;");
  toString = env->GetMethodID(objectClass, "toString", "()Ljava/lang/String;");
  methodGetName = env->GetMethodID(methodClass, "getName", "()Ljava/lang/String;");
  methodParams = env->GetMethodID(methodClass, "getParameterTypes", "()[Ljava/lang/Class;");
  methodInvoke = env->GetMethodID(methodClass, "invoke", "(Ljava/lang/Object;[Ljava/lang/Object;)Ljava/lang/Object;");
  // A local reference is enough here, because Method and Constructor are held globally and keep
  // their superclass loaded. MakeAccessible tests the id for null before using it.
  jclass accessible = env->FindClass("java/lang/reflect/AccessibleObject");
  setAccessible = accessible ? env->GetMethodID(accessible, "setAccessible", "(Z)V") : nullptr;
  ctorParams = env->GetMethodID(constructorClass, "getParameterTypes", "()[Ljava/lang/Class;");
  ctorNewInstance = env->GetMethodID(constructorClass, "newInstance", "([Ljava/lang/Object;)Ljava/lang/Object;");
  fieldGet = env->GetMethodID(fieldClass, "get", "(Ljava/lang/Object;)Ljava/lang/Object;");
  newProxy = env->GetStaticMethodID(
      proxyClass, "newProxyInstance",
      "(Ljava/lang/ClassLoader;[Ljava/lang/Class;Ljava/lang/reflect/InvocationHandler;)Ljava/lang/Object;");
  handlerInit = env->GetMethodID(handlerClass, "<init>", "(J)V");
  targetException = env->GetMethodID(invocationTargetClass, "getTargetException", "()Ljava/lang/Throwable;");
  booleanValueOf = env->GetStaticMethodID(booleanClass, "valueOf", "(Z)Ljava/lang/Boolean;");
  booleanValue = env->GetMethodID(booleanClass, "booleanValue", "()Z");
  integerValueOf = env->GetStaticMethodID(integerClass, "valueOf", "(I)Ljava/lang/Integer;");
  longValueOf = env->GetStaticMethodID(longClass, "valueOf", "(J)Ljava/lang/Long;");
  doubleValueOf = env->GetStaticMethodID(doubleClass, "valueOf", "(D)Ljava/lang/Double;");
  // Looked up on Number, these three ids work for Integer, Short, Byte, Long, Float and Double
  // alike, as the calls are virtual.
  intValue = env->GetMethodID(numberClass, "intValue", "()I");
  longValue = env->GetMethodID(numberClass, "longValue", "()J");
  doubleValue = env->GetMethodID(numberClass, "doubleValue", "()D");
  charValue = env->GetMethodID(characterClass, "charValue", "()C");
  if (Failed(env, "looking up the reflection methods")) return false;

  jobject loader = env->CallObjectMethod(handlerClass, getClassLoader);
  if (Failed(env, "reading the class loader")) return false;
  // A null loader means the bootstrap loader, and Class.forName accepts null with the same
  // meaning.
  classLoader = loader ? env->NewGlobalRef(loader) : nullptr;
  if (classLoader) owned.push_back(classLoader);
  return true;
}

JNIEnv* JniJavaBridge::Impl::Env() const {
  JNIEnv* env = nullptr;
  jint got = vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6);
  // The usual path: a thread that is already attached gets its environment back and its attachment
  // record stays untouched.
  if (got == JNI_OK) return env;
  if (got != JNI_EDETACHED) {
    Log::Error("JavaBridge: this JVM does not offer JNI 1.6");
    return nullptr;
  }
#ifdef __ANDROID__
  jint attached = vm->AttachCurrentThread(&env, nullptr);
#else
  jint attached = vm->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr);
#endif
  if (attached != JNI_OK) {
    Log::Error("JavaBridge: cannot attach this thread to the JVM");
    return nullptr;
  }
  // Set only after a successful attach. A thread must be detached before it ends, and this makes
  // the thread-local destructor do it.
  attachment.vm = vm;
  return env;
}

// Returns true if a Java exception was pending, after logging and clearing it, so callers can use
// it directly as the condition for giving up.
bool JniJavaBridge::Impl::Failed(JNIEnv* env, std::string_view what) const {
  if (!env->ExceptionCheck()) return false;
  jthrowable thrown = env->ExceptionOccurred();
  // Cleared before anything else, because JNI forbids most calls while an exception is pending,
  // including the ones below that describe it.
  env->ExceptionClear();
  std::string text = "(unknown exception)";
  // Reflection wraps whatever the called method threw in an InvocationTargetException. The inner
  // exception is the one worth logging. The null tests here and below let this run before Init has
  // filled the cache.
  if (thrown && invocationTargetClass && env->IsInstanceOf(thrown, invocationTargetClass)) {
    jthrowable cause = static_cast<jthrowable>(env->CallObjectMethod(thrown, targetException));
    env->ExceptionClear();
    if (cause) thrown = cause;
  }
  if (thrown && toString) {
    auto s = static_cast<jstring>(env->CallObjectMethod(thrown, toString));
    // The exception's own toString can throw too. That second exception is dropped and the
    // placeholder text remains.
    if (env->ExceptionCheck()) {
      env->ExceptionClear();
    } else if (s) {
      text = ReadString(env, s);
    }
  }
  Log::Error(Str("JavaBridge: ", what, ": ", text));
  return true;
}

jclass JniJavaBridge::Impl::FindClass(JNIEnv* env, std::string_view dottedName) const {
  jstring name = NewString(env, dottedName);
  // Class.forName takes dotted names, where FindClass wants slashes. JNI_TRUE also initialises the
  // class, so an exception from a static initialiser shows up here as a failed lookup.
  auto cls = static_cast<jclass>(env->CallStaticObjectMethod(classClass, forName, name, JNI_TRUE, classLoader));
  env->DeleteLocalRef(name);
  if (Failed(env, Str("finding class ", dottedName))) return nullptr;
  return cls;
}

std::string JniJavaBridge::Impl::ClassNameOf(JNIEnv* env, jobject object) const {
  jobject cls = env->CallObjectMethod(object, getClass);
  auto name = static_cast<jstring>(env->CallObjectMethod(cls, getName));
  std::string out = Failed(env, "reading a class name") ? std::string("?") : ReadString(env, name);
  env->DeleteLocalRef(name);
  env->DeleteLocalRef(cls);
  return out;
}

jstring JniJavaBridge::Impl::NewString(JNIEnv* env, std::string_view utf8) const {
  // NewStringUTF expects modified UTF-8, which encodes characters above 0xFFFF and the zero
  // character differently. Passing UTF-16 with an explicit length avoids the difference.
  std::u16string utf16 = Utf8ToUtf16(utf8);
  return env->NewString(reinterpret_cast<const jchar*>(utf16.data()), static_cast<jsize>(utf16.size()));
}

std::string JniJavaBridge::Impl::ReadString(JNIEnv* env, jstring s) const {
  if (!s) return {};
  jsize n = env->GetStringLength(s);
  std::u16string utf16(static_cast<size_t>(n), u'\0');
  // GetStringRegion copies into the buffer, so there is nothing to release afterwards. The length
  // counts UTF-16 units, not characters.
  env->GetStringRegion(s, 0, n, reinterpret_cast<jchar*>(utf16.data()));
  return Utf16ToUtf8(utf16);
}

// Returns a new local reference, which the caller may delete, or null for the null value.
jobject JniJavaBridge::Impl::Box(JNIEnv* env, const JavaValue& value) const {
  switch (value.kind()) {
    case JavaValue::Kind::Null:
      return nullptr;
    case JavaValue::Kind::Bool:
      return env->CallStaticObjectMethod(booleanClass, booleanValueOf, value.AsBool() ? JNI_TRUE : JNI_FALSE);
    case JavaValue::Kind::Int:
      return env->CallStaticObjectMethod(integerClass, integerValueOf, static_cast<jint>(value.AsInt()));
    case JavaValue::Kind::Long:
      return env->CallStaticObjectMethod(longClass, longValueOf, static_cast<jlong>(value.AsLong()));
    case JavaValue::Kind::Double:
      return env->CallStaticObjectMethod(doubleClass, doubleValueOf, value.AsDouble());
    case JavaValue::Kind::String:
      return NewString(env, value.AsString());
    case JavaValue::Kind::Object:
      // A new local reference is made instead of handing out the object's global one, so that
      // BoxAll can delete every boxed result in the same way.
      if (auto* object = dynamic_cast<JniObject*>(value.AsObject().get())) return env->NewLocalRef(object->ref());
      Log::Error("JavaBridge: an object of another bridge passed as an argument; passing null");
      return nullptr;
  }
  return nullptr;
}

JavaValue JniJavaBridge::Impl::Unbox(JNIEnv* env, jobject object) {
  if (!object) return {};
  JavaValue out;
  if (env->IsInstanceOf(object, stringClass)) {
    out = ReadString(env, static_cast<jstring>(object));
  } else if (env->IsInstanceOf(object, booleanClass)) {
    // The narrower Java types widen into the kinds JavaValue has: a Short or Byte becomes Int, a
    // Float becomes Double, and a Character becomes Int with its UTF-16 code, so 'A' reads as 65.
    out = env->CallBooleanMethod(object, booleanValue) == JNI_TRUE;
  } else if (env->IsInstanceOf(object, integerClass) || env->IsInstanceOf(object, shortClass) ||
             env->IsInstanceOf(object, byteClass)) {
    out = static_cast<int32_t>(env->CallIntMethod(object, intValue));
  } else if (env->IsInstanceOf(object, longClass)) {
    out = static_cast<int64_t>(env->CallLongMethod(object, longValue));
  } else if (env->IsInstanceOf(object, doubleClass) || env->IsInstanceOf(object, floatClass)) {
    out = static_cast<double>(env->CallDoubleMethod(object, doubleValue));
  } else if (env->IsInstanceOf(object, characterClass)) {
    out = static_cast<int32_t>(env->CallCharMethod(object, charValue));
  } else {
    // Anything else stays in Java behind a JniObject that shares this Impl and carries the runtime
    // class name.
    std::string name = ClassNameOf(env, object);
    out = JavaRef(std::make_shared<JniObject>(shared_from_this(), env->NewGlobalRef(object), std::move(name)));
  }
  // If a call above threw, the value is discarded, and a JniObject made for it releases its global
  // reference on the way out.
  if (Failed(env, "unboxing a value")) return {};
  return out;
}

jobjectArray JniJavaBridge::Impl::BoxAll(JNIEnv* env, const std::vector<JavaValue>& values) const {
  // An empty list still gives an array, of length 0, which is what PickMember measures and what
  // invoke and newInstance accept for no arguments.
  jobjectArray array = env->NewObjectArray(static_cast<jsize>(values.size()), objectClass, nullptr);
  if (!array) return nullptr;
  for (size_t i = 0; i < values.size(); ++i) {
    jobject boxed = Box(env, values[i]);
    env->SetObjectArrayElement(array, static_cast<jsize>(i), boxed);
    // The array now refers to the object itself, so the local reference can go. This keeps long
    // argument lists from filling the local reference table.
    if (boxed) env->DeleteLocalRef(boxed);
  }
  return array;
}

std::vector<JavaValue> JniJavaBridge::Impl::UnboxAll(JNIEnv* env, jobjectArray array) {
  std::vector<JavaValue> out;
  // A null array reads as no arguments.
  if (!array) return out;
  jsize n = env->GetArrayLength(array);
  out.reserve(static_cast<size_t>(n));
  for (jsize i = 0; i < n; ++i) {
    jobject item = env->GetObjectArrayElement(array, i);
    out.push_back(Unbox(env, item));
    if (item) env->DeleteLocalRef(item);
  }
  return out;
}

#endif  // KICKBACK_HAS_JNI

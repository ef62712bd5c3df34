#include "core/base/Class.h"

namespace core {

void Object::destroy() {
  for (const ClassInfo* c = &classInfo(); c; c = c->super) {
    if (c->dtor) c->dtor(this);
  }
  deleted_ = true;
}

bool iskindof(const Object* obj, std::string_view name) {
  if (!obj) return false;
  for (const ClassInfo* c = &obj->classInfo(); c; c = c->super) {
    if (c->name == name) return true;
  }
  return false;
}

Value ownClassValue(const ClassInfo& cls, std::string_view name) { return cls.values.get(name); }

Value classValue(const ClassInfo& cls, std::string_view name) {
  for (const ClassInfo* c = &cls; c; c = c->super) {
    if (c->values.has(name)) return c->values.get(name);
  }
  return Value();
}

}  // namespace core

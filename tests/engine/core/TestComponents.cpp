/*
 * Holds the journal that Recorders append to, created on the first call and kept until the program
 * ends, and registers the test components' bases, orders and fields by name.
 */
#include "TestComponents.h"

namespace testing_core {

std::vector<std::string>& Journal() {
    static std::vector<std::string> j;
    return j;
}

}  // namespace testing_core

using namespace testing_core;

TY_REGISTER(Recorder) {
    type.Base<engine::Behaviour>();
    type.Field("label", &Recorder::label);
}
TY_REGISTER(EarlyRecorder) {
    type.Base<Recorder>();
    // Lower orders run first, so -100 puts these inherited hooks ahead of a plain Recorder's.
    type.Order(-100);
}
TY_REGISTER(Pair) {
    type.Field("count", &Pair::count);
    type.Field("object", &Pair::object);
}
TY_REGISTER(Linker) {
    type.Base<engine::Behaviour>();
    type.Field("target", &Linker::target);
    type.Field("recorder", &Linker::recorder);
    type.Field("list", &Linker::list);
    type.Field("pair", &Linker::pair);
    type.Field("pairs", &Linker::pairs);
    type.Field("mode", &Linker::mode);
    type.EnumNames<Mode>("mode", {{"Off", Mode::Off}, {"On", Mode::On}});
    type.Field("speed", &Linker::speed);
    type.Field("note", &Linker::note);
}

/*
 * Gives pairs and triples of const items a common base that reports only their number. The empty
 * specialization holds nothing and serves as the factory.
 */
#pragma once

#include <utility>

namespace Zentho::Utilities {

class ITuple {
public:
    virtual ~ITuple() = default;

    virtual int size() const = 0;
};

/// A pair or a triple that never changes. `Tuple<>::Create` makes one from its items.
template <class... Items>
struct Tuple;

template <class T1, class T2>
struct Tuple<T1, T2> final : ITuple {
    Tuple(T1 item1, T2 item2) : item1(std::move(item1)), item2(std::move(item2)) {}
    int size() const override { return 2; }

    // A const item rules out assigning to the tuple.
    const T1 item1;
    const T2 item2;
};

template <class T1, class T2, class T3>
struct Tuple<T1, T2, T3> final : ITuple {
    Tuple(T1 item1, T2 item2, T3 item3) : item1(std::move(item1)), item2(std::move(item2)), item3(std::move(item3)) {}
    int size() const override { return 3; }

    const T1 item1;
    const T2 item2;
    const T3 item3;
};

template <>
struct Tuple<> {
    template <class... Items>
    static Tuple<Items...> Create(Items... items) {
        // The items arrive by value, so Create(1, 2.0) deduces Tuple<int, double>; the braces call
        // its constructor.
        return {std::move(items)...};
    }
};

}  // namespace Zentho::Utilities

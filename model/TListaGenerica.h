#pragma once

#include <stdexcept>
#include <string>
#include <vector>

// Owning list of records: deleting an element or clearing the list destroys the records.
template <class T> class TListaGenerica {
public:
    TListaGenerica() = default;
    TListaGenerica(const TListaGenerica&) = delete;
    TListaGenerica& operator=(const TListaGenerica&) = delete;
    ~TListaGenerica() { Clear(); }

    int Count() const { return static_cast<int>(lista.size()); }

    T* Get(int index) const { return lista[verificar(index)]; }

    int Add(T* item) {
        lista.push_back(item);
        return Count() - 1;
    }

    void Delete(int index) {
        T* item = lista[verificar(index)];
        delete item;
        lista.erase(lista.begin() + index);
    }

    void Clear() {
        while (Count() > 0)
            Delete(Count() - 1);
        lista.clear();
    }

    // The replaced element is not destroyed: the caller owns it from then on.
    void Put(int index, T* item) { lista[verificar(index)] = item; }

    // Range-for over the elements, in order.
    typename std::vector<T*>::const_iterator begin() const { return lista.begin(); }
    typename std::vector<T*>::const_iterator end() const { return lista.end(); }

private:
    size_t verificar(int index) const {
        if (index < 0 || index >= Count())
            throw std::out_of_range("List index out of bounds (" + std::to_string(index) + ")");
        return static_cast<size_t>(index);
    }

    std::vector<T*> lista;
};

#pragma once

// A Cartesian point; the system uses it as the tip of a vector.
class TRealPoint {
public:
    TRealPoint(double x, double y)
        : X(x)
        , Y(y)
    {
    }

    double GetX() const { return X; }
    double GetY() const { return Y; }
    void SetX(double valore) { X = valore; }
    void SetY(double valore) { Y = valore; }

private:
    double X;
    double Y; // positive downwards
};

// A polar vector: magnitude and direction in degrees, from +x towards +y. A negative
// magnitude points the opposite way; the angle is kept in no fixed range.
class TVettore {
public:
    TVettore() = default;
    // Stores both values as given: the angle bypasses SetAngolo's rule.
    TVettore(double intensita, double angolo)
        : Intensita(intensita)
        , Angolo(angolo)
    {
    }

    double GetIntensita() const { return Intensita; }
    double GetAngolo() const { return Angolo; }
    void SetIntensita(double valore) { Intensita = valore; }
    // A negative angle is raised by 360 once; anything else is stored unchanged.
    void SetAngolo(double valore);

    // Refreshes the tip from the current magnitude and angle. The same point on every call:
    // read it at once, it changes at the next call.
    TRealPoint &GetVertice();

private:
    TRealPoint Vertice{0.0, 0.0};
    double Intensita = 0.0;
    double Angolo = 0.0;
};
